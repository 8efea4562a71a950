#pragma once
// Fuzz inputs are mostly damaged, and each damage is logged: send "Startup.log" to /dev/null
// so millions of runs do not fill the disk.
#include <unistd.h>

inline void SendLogToDevNull()
{
    unlink("Startup.log");
    (void)symlink("/dev/null", "Startup.log");
}
