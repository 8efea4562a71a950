#pragma once
#include <istream>
#include <string>
#include <string_view>

#include "core/text/text_lines.h"
#include "core/text/tokenize.h"
#include "definitions/states/entity_state.h"

class EntityInfo;
struct StateLoadChain;

// Applies the lines of one ".states" file to a definition. Each file, loaded ones included,
// has its own current state; states are committed into the definition at a "state" line and
// at the end of the file, where the placeholder state "__DUMMY__" is removed again.
class StateFileReader {
public:
    StateFileReader(EntityInfo& info, std::string path, StateLoadChain& chain);

    void ReadAll(std::istream& in, LineSource source);

private:
    void ApplyLine(const Tokens& words, const std::string& line);
    void Commit();
    void Scale(const Tokens& words, const std::string& line);
    void Image(const Tokens& words, const std::string& line);
    void Sound(const Tokens& words);
    void Load(const Tokens& words);
    void State(const Tokens& words, const std::string& line);
    void CopyFrames(const Tokens& words, bool reversed);
    void FrameSet(const Tokens& words, const std::string& line);
    void Frame(const Tokens& words, const std::string& line);

    bool AppendName(std::vector<std::string>& list, std::string name, bool& reported, std::string_view what);
    bool TakeFrames(int64_t count);
    void Report(std::string_view problem);
    // As Report, naming the line now read.
    void ReportAtLine(std::string_view problem);
    void Write(const std::string& where, std::string_view problem);
    void ReportNotNumber(std::string_view word, const std::string& line);

    EntityInfo& info_;
    std::string path_;
    StateLoadChain& chain_;
    EntityState current_;
    int line_ = 0;         // the line now read, counted from 1
    int currentLine_ = 0;  // the "state" line of current_
    static constexpr int kListedReports = 20;
    int listedReports_ = 0;
    int unlistedReports_ = 0;
    bool imagesReported_ = false;
    bool soundsReported_ = false;
};
