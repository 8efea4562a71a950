#pragma once
// The WAV reader walks a LIST chunk's entries by their sizes, adding each size to its count of
// bytes read. A size close to 4 GiB wraps that count round and steps the reader back onto the same
// entry, so it reads the same bytes for ever and the game hangs on a damaged sound. Such files are
// found here, before that reader sees them.
#include "platform/audio/audio_decoder.h"

// True when the source is a RIFF-family file (RIFF, RIFX, RF64) with a LIST entry whose size,
// read as a signed 32-bit number, is negative.
bool HasListEntryThatStepsBack(const EncodedSource& source);
