#include "core/text/log.h"
#include "core/vars/numbers.h"
#include "script/script_engine.h"

namespace {
// fileName: as the game maker finds it under "Scripts/"; sourceLine -1 leaves the line out.
std::string FileReportLine(const char* title, const std::string& fileName, int32_t sourceLine,
                           const std::string& message)
{
    std::string line = title + fileName + " ";
    if (sourceLine != -1)
        line += "Line " + FloatToText(static_cast<float>(sourceLine), 10);
    line += ": " + message;
    // Script text echoed here must not split the log into false lines.
    return EscapedForLog(line, line.size()) + "\n";
}

std::string ReportLine(const char* title, const std::string& message)
{
    std::string name = gScriptEngine ? gScriptEngine->currentScript : std::string();
    // The menu runs under a name of its own; the game maker knows its file.
    if (name == kMenuScriptName)
        name = "Menu";
    return FileReportLine(title, name + ".script", CurrentScriptLine, message);
}
}  // namespace

bool ReportScriptFileErrorOnce(const std::string& fileName, int32_t sourceLine, const std::string& message)
{
    LogOnce(FileReportLine("[Script Error] ", fileName, sourceLine, message));
    return true;
}

bool ReportScriptError(const std::string& message)
{
    Log(ReportLine("[Script Error] ", message));
    return true;
}

bool ReportScriptWarning(const std::string& message)
{
    Log(ReportLine("[Script Warning] ", message));
    return true;
}

bool ReportScriptErrorOnce(const std::string& message)
{
    const std::string line = ReportLine("[Script Error] ", message);
    if (!gScriptEngine || gScriptEngine->FirstReportOf(line))
        Log(line);
    return true;
}

void ReportCriticalError(const std::string& word, const std::vector<std::string>& arguments)
{
    std::string line = "[Script Error] Critical error ocurred while executing function '" + word;
    for (const std::string& argument : arguments)
        line += " " + argument;
    Log(EscapedForLog(line, line.size()) + "'\n");
    // The line above names the words only; a game maker needs the file and line to fix.
    if (CurrentScriptLine != -1 && gScriptEngine && !gScriptEngine->currentScript.empty())
        ReportScriptErrorOnce("'" + word
                              + "' could not run this line (most often a word that is no number, or too few words); "
                                "the line is skipped");
}

void ScriptEngine::ReportLongRun(const std::string& name)
{
    if (!longRunsReported.insert(name).second)
        return;
    Log("[Script Warning] " + EscapedForLog(name, name.size()) + ".script ran "
        + std::to_string(kMostScriptLinesInOneFrame)
        + " lines in one frame without waiting; it goes on in the next frame\n");
}
