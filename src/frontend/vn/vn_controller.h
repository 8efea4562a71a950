#pragma once
// The base of every visual-novel component: an entity controller that can be finished early by
// the player's advance input and that saves itself as one "controller" line.
#include <string>
#include <vector>

#include "entities/entity_controller.h"
#include "frontend/save/save_words.h"

class VNObject;

class VNController : public EntityController {
public:
    VNController();

    // Ends a running animation at once; the plain component only marks itself done (when enabled).
    virtual void Finish();
    // "controller", the type word, the name and the three flags, then the fields of the class, each
    // field followed by a blank. Its floats go through the save's one writer, which keeps them finite.
    std::string Save() const;
    // Reads a line that Save wrote for this class. A line of another type word, with too few
    // words, a field that is no number or so many words that some were cut (`IsVNControllerLine`)
    // changes nothing and gives false.
    bool Load(const std::string& line);

    std::string typeWord;
    bool done = false;
    bool unskippable = false;
    bool initialised = false;

protected:
    // The owner as the visual-novel object it always is; null before it is attached.
    VNObject* Object() const;
    // The words of a line already checked; each class reads its own after its base's.
    virtual void ReadFields(const std::vector<std::string>& words);
    // The words of the save line and their forms (save_numbers.h), each class's after its base's.
    virtual void SaveFields(SaveWords& words, std::string& layout) const;
};
