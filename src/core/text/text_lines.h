#pragma once
// Reading text lines the same way from disk and from the data pack.
//
// The game's files were written for a platform whose text-mode file reads turn the carriage
// return right before a line feed into nothing, while reads from the pack see the raw bytes.
// Some readers depend on that difference (a pack line still ends in "\r"), so every text reader
// reads its lines through ReadLine and names where the stream comes from:
//   - LineSource::Disk: a file opened on disk. The one "\r" right before each "\n" is dropped;
//     any other "\r" (a lone one, or one at the very end of the file) is kept.
//   - LineSource::Pack: a PackBuffer::GetStream() stream. Every byte is kept.
// DataText (core/pack/data_text.h) opens a data file through the pack or on disk and picks
// the source for you.
#include <istream>
#include <string>
#include <string_view>

enum class LineSource { Disk, Pack };

// std::getline with the line-end rule of the source; false when no line was left.
bool ReadLine(std::istream& in, std::string& line, LineSource source);

// The disk rule over a whole text: each "\r\n" becomes "\n".
std::string DropCRBeforeLF(std::string_view bytes);
