/*
 * Hands assignment lines on to the prepared-line runner, which works on this engine.
 */
#include "script/prepared_line.h"
#include "script/script_engine.h"

void ScriptEngine::RunAssignment(const std::string& word, const std::vector<std::string>& arguments)
{
    PreparedLineRunner::RunAssignmentWords(*this, word, arguments);
}
