/*
 * Turns the text of a block's line into a number, logging under the block's kind and name when it
 * holds none.
 */
#include "definitions/common/block_numbers.h"

#include "core/text/char_filters.h"
#include "core/text/log.h"
#include "definitions/common/number_words.h"

int32_t BlockNumbers::Int(std::size_t line, const std::string& text) const
{
    int32_t value = 0;
    // An empty line that is in the file fails here too and is logged.
    if (!ReadIntWord(text, value) && body_.present[line])
        ReportNotNumber(line, text);
    return value;
}

float BlockNumbers::Float(std::size_t line, const std::string& text) const
{
    float value = 0.0f;
    if (!ReadFloatWord(text, value) && body_.present[line])
        ReportNotNumber(line, text);
    return value;
}

void BlockNumbers::Report(std::string_view problem) const
{
    // name_ is a reference, so the log shows the name given after this object was built.
    Log(std::string(kind_) + " \"" + EscapedForLog(name_) + "\": " + std::string(problem) + "\n");
}

void BlockNumbers::ReportNotNumber(std::size_t line, const std::string& text) const
{
    Report("line " + std::to_string(line) + " \"" + EscapedForLog(RemoveCR(text)) + "\" is not a number; read as 0");
}
