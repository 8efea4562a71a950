/*
 * Holds the shared way of saving and loading a component. Save gathers words and a parallel string
 * of form letters through the virtual SaveFields, then joins them; Load checks the line and passes
 * its words to the virtual ReadFields. The base fills words 0 to 5, so a derived class's fields
 * begin at word 6.
 */
#include "frontend/vn/vn_controller.h"

#include "core/text/saved_text.h"
#include "frontend/vn/vn_object.h"
#include "frontend/vn/vn_save_fields.h"

VNController::VNController() : EntityController("VNCONTROLLER") {}

void VNController::Finish()
{
    if (enabled)
        done = true;
}

std::string VNController::Save() const
{
    SaveWords words;
    std::string layout;
    SaveFields(words, layout);
    words.emplace_back();  // the blank that ends every controller line
    // A component without an owner can still be saved; the object name in its description is then
    // empty.
    const VNObject* object = Object();
    return JoinSaveWords(words, layout, SceneComponentWhat(typeWord, object ? object->name : std::string()));
}

void VNController::SaveFields(SaveWords& words, std::string& layout) const
{
    words.insert(words.end(),
                 {"controller", typeWord, name, SaveFlag(done), SaveFlag(unskippable), SaveFlag(initialised)});
    layout += "tttiii";
}

bool VNController::Load(const std::string& line)
{
    // Must come before ReadFields, which indexes the words without checking how many there are.
    if (!IsVNControllerLine(line) || VNControllerTypeWord(line) != typeWord)
        return false;
    ReadFields(SplitSavedLine(line));
    return true;
}

VNObject* VNController::Object() const
{
    // The cast is unchecked, so a component may only be attached to a VNObject.
    return static_cast<VNObject*>(owner);
}

void VNController::ReadFields(const std::vector<std::string>& words)
{
    name = words[2];
    done = ReadWhole(words[3]) != 0;
    unskippable = ReadWhole(words[4]) != 0;
    initialised = ReadWhole(words[5]) != 0;
}
