/*
 * Words the problems of one content file; each reporting method ends in Write, which lists up to
 * kListedProblems new lines and counts the rest for the destructor to log.
 */
#include "definitions/common/content_problems.h"

#include "core/text/log.h"

ContentProblems::ContentProblems(std::string_view file) : file_(EscapedForLog(file)) {}

ContentProblems::~ContentProblems()
{
    if (unlisted_ > 0)
        LogOnce("\"" + file_ + "\": " + std::to_string(unlisted_) + " more problems not listed\n");
}

void ContentProblems::AtThisLine(std::string_view problem)
{
    Write("\"" + file_ + "\" line " + std::to_string(line_) + ": " + std::string(problem) + "\n");
}

void ContentProblems::InFile(std::string_view problem)
{
    Write("\"" + file_ + "\": " + std::string(problem) + "\n");
}

void ContentProblems::UnknownKeyword(std::string_view keyword)
{
    AtThisLine("\"" + EscapedForLog(keyword) + "\" is no keyword of this file; line ignored");
}

void ContentProblems::Write(const std::string& line)
{
    // Past the limit LogOnce is no longer asked, so a problem that comes twice is also counted
    // twice.
    if (written_ >= kListedProblems) {
        ++unlisted_;
        return;
    }
    // A problem already named in this run neither comes again nor takes a place in the list.
    if (LogOnce(line))
        ++written_;
}
