#include "core/text/log.h"

#include <cstdio>

void Log(std::string_view message)
{
    std::FILE* file = std::fopen(kLogFileName, "ab");
    if (!file)
        return;
    std::fwrite(message.data(), 1, message.size(), file);
    std::fclose(file);
}

void ClearLog()
{
    if (std::FILE* file = std::fopen(kLogFileName, "wb"))
        std::fclose(file);
}
