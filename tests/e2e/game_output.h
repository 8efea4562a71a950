#pragma once
// What the game printed to its standard output (a file the test named), read by the end-to-end
// tests: the part printed after some point, and a key pressed until a text shows there.
#include <chrono>
#include <cstddef>
#include <string>

// What the game printed into `output` after its first `from` bytes.
std::string OutputSince(const std::string& output, std::size_t from);

// Presses the key (PressKeyUntil) until the game prints the text into `output` after its first
// `from` bytes; by default after what it had printed when called.
bool PressedUntilPrinted(const std::string& window, const std::string& key, const std::string& text,
                         const std::string& output, std::size_t from = std::string::npos,
                         std::chrono::seconds timeout = std::chrono::seconds(60));

// Waits, without a key, until the game prints the text into `output` after its first `from`
// bytes; false when the time (a LoadScaledDeadline) ran out.
bool PrintedSince(const std::string& output, std::size_t from, const std::string& text,
                  std::chrono::seconds timeout = std::chrono::seconds(60));

// Presses the load key (none: the load was asked already), then the probe key, again every two
// seconds (stretched with the load) until the game prints the probe's text into `output`: a load
// that is still under way or a key that fell between two frames is tried again.
bool LoadedUntilProbed(const std::string& window, const std::string& loadKey, const std::string& probeKey,
                       const std::string& text, const std::string& output,
                       std::chrono::seconds timeout = std::chrono::seconds(60));
