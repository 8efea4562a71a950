/*
 * Chains the askers of a thread through outer_, with innermost as the top of the stack.
 */
#include "core/pack/data_file_asker.h"

#include <utility>

namespace {

thread_local const DataFileAsker* innermost = nullptr;

}  // namespace

DataFileAsker::DataFileAsker(std::string file) : file_(std::move(file)), outer_(innermost)
{
    innermost = this;
}

DataFileAsker::~DataFileAsker()
{
    // Correct only when askers end in reverse order of their making, as scoped locals do.
    innermost = outer_;
}

const std::string& DataFileAsker::Current()
{
    static const std::string none;
    return innermost ? innermost->file_ : none;
}
