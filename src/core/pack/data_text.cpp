/*
 * Points one stream pointer at either the pack buffer's stream or the disk file, so that ReadLine
 * works the same for both.
 */
#include "core/pack/data_text.h"

#include "core/pack/data_files.h"

bool DataText::Open(const std::string& path)
{
    // Cleared before its targets are released, so a failed Open leaves no pointer to a freed
    // stream.
    in_ = nullptr;
    pack_.Release();
    disk_.close();
    LoadDataFile(path, pack_,
                 {.fromBytes =
                      [&](PackBuffer& bytes) {
                          source_ = LineSource::Pack;
                          in_ = &bytes.GetStream();
                          return true;
                      },
                  .fromDiskFile =
                      [&](const std::string& diskPath) {
                          source_ = LineSource::Disk;
                          // Closing a stream that was not open sets its fail flag.
                          disk_.clear();
                          disk_.open(diskPath, std::ios::binary);
                          if (disk_.is_open())
                              in_ = &disk_;
                          return in_ != nullptr;
                      }});
    return in_ != nullptr;
}

bool DataText::ReadLine(std::string& line)
{
    return in_ && ::ReadLine(*in_, line, source_);
}
