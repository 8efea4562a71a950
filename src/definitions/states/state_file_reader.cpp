/*
 * Turns the text of a ".states" file into states, names and a scale inside one definition. ReadAll
 * cleans and splits each line, ApplyLine picks a method by the first word, and frames collect in
 * current_ until Commit moves it into the definition. A "load" line starts a second reader on the
 * same definition, so the two share its name lists, its states and, through the chain, the frame
 * budget and the list of jumps. Problems are logged and reading goes on with the next line.
 */
#include "definitions/states/state_file_reader.h"

#include <algorithm>
#include <utility>

#include "core/text/clean_line.h"
#include "core/pack/data_pack.h"
#include "core/text/log.h"
#include "core/vars/numbers.h"
#include "definitions/common/number_words.h"
#include "definitions/records/entity_info.h"
#include "definitions/states/state_file.h"
#include "definitions/states/state_load_chain.h"

namespace {

// Name of the state that is current before the first "state" line; frames written there land in it
// and go away with it at the end of the file.
constexpr const char* kDummyState = "__DUMMY__";
// Floor that keeps the divisions below away from zero.
constexpr float kShortestDuration = 0.00001f;

// Actions whose executors have a default of their own for a parameter that was not given.
bool FillsWithDefault(ActionOpcode opcode)
{
    // For these the executor must be able to tell a parameter left out from a written "0", so
    // Frame fills the gaps with a marker instead of a zero.
    return opcode == ActionOpcode::INCREMENT || opcode == ActionOpcode::DECREMENT || opcode == ActionOpcode::SOUND
           || opcode == ActionOpcode::SOUNDANDATTACK;
}

float RateOfDuration(float duration)
{
    // A duration of 0.25 gives 4 frames per second; 0 or a negative one is raised to the floor and
    // gives about 100000, so the frame passes almost at once.
    return 1.0f / std::max(duration, kShortestDuration);
}

}  // namespace

StateFileReader::StateFileReader(EntityInfo& info, std::string path, StateLoadChain& chain)
    : info_(info), path_(std::move(path)), chain_(chain)
{
    current_.name = kDummyState;
}

void StateFileReader::ReadAll(std::istream& in, LineSource source)
{
    std::string raw;
    while (ReadLine(in, raw, source)) {
        // Counted before skipped lines are dropped, so reported numbers match the file.
        ++line_;
        const std::string line = CleanLine(raw);
        if (IsNoneValue(line))
            continue;
        ApplyLine(Tokenize(line, ' '), line);
    }
    // No "state" line follows the last state, so it is committed here.
    Commit();
    info_.states.erase(kDummyState);
    if (unlistedReports_ > 0)
        LogOnce("State file \"" + EscapedForLog(path_) + "\": " + std::to_string(unlistedReports_)
                + " more problems not listed\n");
}

void StateFileReader::ApplyLine(const Tokens& words, const std::string& line)
{
    // Keywords are compared exactly, so "State" is reported as unknown.
    const std::string& keyword = words[0];
    if (keyword == "scale")
        Scale(words, line);
    else if (keyword == "image")
        Image(words, line);
    else if (keyword == "sound")
        Sound(words);
    else if (keyword == "load")
        Load(words);
    else if (keyword == "state")
        State(words, line);
    else if (keyword == "clone")
        CopyFrames(words, false);
    else if (keyword == "invert")
        CopyFrames(words, true);
    else if (keyword == "frameset")
        FrameSet(words, line);
    else if (keyword == "frame")
        Frame(words, line);
    else if (!keyword.empty())
        Report("\"" + EscapedForLog(keyword) + "\" is no keyword of state files; line ignored");
}

void StateFileReader::Commit()
{
    // The first state of a name wins, across files and calls.
    StateJump jump{path_, currentLine_, current_.name, current_.next};
    // try_emplace leaves current_ alone when the name is taken; the later state is then dropped by
    // the reset below, while its frames stay counted in the chain's budget.
    const bool added = info_.states.try_emplace(current_.name, std::move(current_)).second;
    // Only a state that was really added is noted, so the checks after loading do not report a
    // dropped duplicate.
    if (added && !jump.next.empty() && jump.state != kDummyState)
        chain_.jumps.push_back(std::move(jump));
    current_ = EntityState();
}

void StateFileReader::Scale(const Tokens& words, const std::string& line)
{
    // Read into a local first, so a bad number leaves the definition's scale as it was.
    float scale = 0.0f;
    if (!ReadFloatWord(words[1], scale))
        return ReportNotNumber(words[1], line);
    info_.scale = scale;
}

void StateFileReader::Image(const Tokens& words, const std::string& line)
{
    if (words.Count() < 2)
        return;
    // "image A" adds the one name A, "image A 4" adds A with the number 4, and "image A 1 3" adds
    // three names, numbered 1 to 3.
    if (words.Count() == 2) {
        AppendName(info_.imageNames, words[1], imagesReported_, "image");
        return;
    }
    int32_t first = 0;
    int32_t last = 0;
    if (!ReadIntWord(words[2], first))
        return ReportNotNumber(words[2], line);
    if (words.Count() > 3 && !ReadIntWord(words[3], last))
        return ReportNotNumber(words[3], line);
    if (words.Count() <= 3)
        last = first;
    // Computed in 64 bits, because the distance between two int32_t values can overflow 32. A
    // backward range such as 5 to 3 gives -1, passes this test and adds no names, as the loop
    // below does not run.
    if (static_cast<int64_t>(last) - first + 1 > kMaxRangeLength)
        return Report("image range " + std::to_string(first) + " to " + std::to_string(last) + " is longer than "
                      + std::to_string(kMaxRangeLength) + " names; line skipped");
    // The 64-bit counter can step past the largest int32_t, so the loop ends even when last is
    // that value.
    for (int64_t i = first; i <= last; ++i) {
        if (!AppendName(info_.imageNames, words[1] + FloatToText(static_cast<float>(i), 10), imagesReported_, "image"))
            return;
    }
}

void StateFileReader::Sound(const Tokens& words)
{
    if (words.Count() >= 2)
        AppendName(info_.soundNames, words[1], soundsReported_, "sound");
}

void StateFileReader::Load(const Tokens& words)
{
    if (words.Count() < 2)
        return;
    // The state open in this file is not committed first, so a state of the same name in the
    // loaded file wins over it. Names the loaded file adds go into the same lists, which shifts
    // the positions of names added afterwards.
    LoadStatesInChain(info_, StateFilePath(words[1]), chain_);
}

void StateFileReader::State(const Tokens& words, const std::string& line)
{
    int32_t flag = 0;
    // Checked before Commit: a "state" line with a bad flag changes nothing, and the frames after
    // it still go to the previous state.
    if (!ReadIntWord(words[3], flag))
        return ReportNotNumber(words[3], line);
    Commit();
    currentLine_ = line_;
    current_.name = words[1];
    current_.next = words[2] == "NONE" ? std::string() : words[2];
    current_.firstFrameAtStateRate = flag != 0;
    // Without this word the rate stays at the default of EntityState.
    if (words.Count() > 4 && !words[4].empty()) {
        float delay = TextToFloat(words[4]);  // logs a text that is no number, which reads as 0
        if (delay == 0.0f)
            delay = kShortestDuration;
        // The file gives a delay and the state keeps a rate: 0.1 becomes 10 per second.
        current_.rate = 1.0f / delay;
    }
}

void StateFileReader::CopyFrames(const Tokens& words, bool reversed)
{
    if (words.Count() < 2)
        return;
    // The state being read is still in current_, so its own unfinished frames cannot be found
    // here.
    const auto found = info_.states.find(words[1]);  // committed states only
    if (found == info_.states.end())
        return;
    const std::vector<StateFrame>& frames = found->second.frames;
    // All or nothing: with 40 frames left in the budget, a copy of 50 adds none and leaves the 40
    // for later lines.
    if (!TakeFrames(static_cast<int64_t>(frames.size())))
        return;
    // Appends to what the state already has; each copied frame keeps its rate, action and
    // parameters.
    if (reversed)
        current_.frames.insert(current_.frames.end(), frames.rbegin(), frames.rend());
    else
        current_.frames.insert(current_.frames.end(), frames.begin(), frames.end());
}

void StateFileReader::FrameSet(const Tokens& words, const std::string& line)
{
    int32_t first = 0;
    int32_t last = 0;
    float duration = 0.0f;
    float unused = 0.0f;
    if (!ReadIntWord(words[1], first))
        return ReportNotNumber(words[1], line);
    if (!ReadIntWord(words[2], last))
        return ReportNotNumber(words[2], line);
    if (!ReadFloatWord(words[3], duration))
        return ReportNotNumber(words[3], line);
    // The view offset must be given but is not used by frame sets.
    for (int i = 4; i <= 6; ++i) {
        if (!ReadFloatWord(words[i], unused))
            return ReportNotNumber(words[i], line);
    }
    // Sets may run backwards: 5 to 3 gives step -1 and count (3 - 5) * -1 + 1 = 3, for the images
    // 5, 4, 3.
    const int64_t step = last >= first ? 1 : -1;
    const int64_t count = (static_cast<int64_t>(last) - first) * step + 1;
    if (count > kMaxRangeLength)
        return Report("frame set " + std::to_string(first) + " to " + std::to_string(last) + " is longer than "
                      + std::to_string(kMaxRangeLength) + " frames; line skipped");
    if (!TakeFrames(count))
        return;
    // One template for the whole set: only the image changes, and the frames keep the default NONE
    // action and zero view offset.
    StateFrame frame;
    frame.rate = RateOfDuration(duration);
    for (int64_t i = 0; i < count; ++i) {
        frame.image = static_cast<int32_t>(first + i * step);
        current_.frames.push_back(frame);
    }
}

void StateFileReader::Frame(const Tokens& words, const std::string& line)
{
    StateFrame frame;
    float duration = 0.0f;
    if (!ReadIntWord(words[1], frame.image))
        return ReportNotNumber(words[1], line);
    if (!ReadFloatWord(words[2], duration))
        return ReportNotNumber(words[2], line);
    // Words 3 to 5 are the view offset. One bad number drops the whole frame, since nothing has
    // been added to current_ yet.
    for (int axis = 0; axis < 3; ++axis) {
        if (!ReadFloatWord(words[3 + axis], frame.viewOffset[axis]))
            return ReportNotNumber(words[3 + axis], line);
    }
    frame.rate = RateOfDuration(duration);
    frame.opcode = ActionOpcodeFromName(words[6]);
    // A misspelt action would leave the frame silently doing nothing.
    if (frame.opcode == ActionOpcode::NONE && !words[6].empty() && words[6] != "NONE")
        ReportAtLine("\"" + EscapedForLog(words[6]) + "\" is no frame action; the frame fires none");

    // Parameters start at word 7; the first three are always there, filled when not given.
    const std::string filler = FillsWithDefault(frame.opcode) ? "__DEFAULT__" : "0";
    // A line of 9 words gives 2 parameters, and the third takes the filler; a line that ends
    // before word 7 would give a negative count, hence the floor of 0.
    const int given = std::max(words.Count() - 7, 0);
    // More than three parameters are kept as well.
    frame.params.assign(std::max(given, 3), filler);
    for (int i = 0; i < given; ++i)
        frame.params[i] = words[7 + i];
    // A written "NONE" becomes a plain zero even for the actions whose gaps get the marker.
    for (std::string& param : frame.params) {
        if (param == "NONE")
            param = "0";
    }
    if (TakeFrames(1))
        current_.frames.push_back(std::move(frame));
}

bool StateFileReader::AppendName(std::vector<std::string>& list, std::string name, bool& reported,
                                 std::string_view what)
{
    // The bound is on the definition's list, so names from other files count too, while the flag
    // belongs to this reader and keeps it to one report per list. The false result lets Image
    // leave its loop early.
    if (list.size() >= kMaxNamesPerList) {
        if (!reported)
            Report("more than " + std::to_string(kMaxNamesPerList) + " " + std::string(what)
                   + " names; further names are dropped");
        reported = true;
        return false;
    }
    list.push_back(std::move(name));
    return true;
}

bool StateFileReader::TakeFrames(int64_t count)
{
    // The budget belongs to the chain, so frames of all files in one LoadStates call draw on it. A
    // refused request takes nothing, and a smaller one may still fit later.
    if (count <= chain_.framesLeft) {
        chain_.framesLeft -= count;
        return true;
    }
    if (!chain_.framesReported)
        Report("more than " + std::to_string(kMaxFramesPerLoad) + " frames; further frames are dropped");
    chain_.framesReported = true;
    return false;
}

void StateFileReader::Report(std::string_view problem)
{
    Write("\"" + EscapedForLog(path_) + "\": ", problem);
}

void StateFileReader::ReportAtLine(std::string_view problem)
{
    Write("\"" + EscapedForLog(path_) + "\" line " + std::to_string(line_) + ": ", problem);
}

void StateFileReader::Write(const std::string& where, std::string_view problem)
{
    // A file of random bytes would otherwise give a line for each of its lines.
    if (listedReports_ >= kListedReports) {
        // Only counted; ReadAll logs the sum at the end of the file.
        ++unlistedReports_;
        return;
    }
    ++listedReports_;
    LogOnce("State file " + where + std::string(problem) + "\n");
}

void StateFileReader::ReportNotNumber(std::string_view word, const std::string& line)
{
    Report("\"" + EscapedForLog(word) + "\" is not a number; line skipped: " + EscapedForLog(line));
}
