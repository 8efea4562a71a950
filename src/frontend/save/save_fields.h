#pragma once
// The fields of one token line of a save, taken in order in the file's number forms
// (save_numbers.h). The first field that holds no number fails the line, so that its block can
// refuse the file before the load changes anything; a float that is not finite reads as 0 and is
// noted instead.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/saved_text.h"

class SaveLines;

class SaveFields {
public:
    // The words of the line, its quoted texts read back.
    explicit SaveFields(const std::string& line);

    SaveFields& Float(float& value);
    SaveFields& Integer(int32_t& value);  // held at the 32-bit ends
    SaveFields& Unsigned(uint64_t& value);
    SaveFields& Flag(bool& value);  // any whole number but 0 is set
    // `escaped`, when given, tells whether the text was written in the quoted form of this engine's
    // saves, to which older files' conventions do not apply.
    SaveFields& Text(std::string& value, bool* escaped = nullptr);
    // A whole number kept as its low byte, as colour channels are read.
    SaveFields& Byte(uint8_t& value);

    bool Ok() const { return ok_; }
    int Count() const { return static_cast<int>(words_.size()); }
    // One note in `lines` per float field that was not finite, naming its word of `what`.
    void NoteNotFinite(SaveLines& lines, const std::string& what) const;

private:
    const std::string& Next(bool* escaped = nullptr);

    std::vector<SavedWord> words_;
    std::size_t next_ = 0;
    bool ok_ = true;
    std::vector<std::size_t> notFinite_;  // the float fields read as 0
};

// The ordinal text of a counted entry: "projectile 2 of 5".
std::string EntryOf(const std::string& what, uint64_t index, uint64_t count);
