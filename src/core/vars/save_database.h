#pragma once
// Rewrites "Saves/db.txt" from the persistent "db." variables of the settings, through ReplaceFile:
// a full disk or a kill mid-write leaves the old file whole. A failed write keeps the variables in
// memory and logs "Failed to write "<path>"" once; a loop script may write every frame, so further
// failures stay quiet until a write succeeds again.
//
// A "db." write only marks the variables changed; the frame's end writes them, at most once per
// frame, on a writer thread (the disk takes milliseconds, a frame has sixteen). Each frame's write
// waits for the one before, so a kill between frames loses at most the last frame's changes.

// A "db." variable changed: the frame's end writes the file.
void NoteDatabaseChanged();
// At a frame's end: waits for the previous frame's write and, when a variable changed since it,
// hands the variables over to the writer.
void WriteChangedDatabase();
// At a level change and an orderly exit: the changes are in the file when it returns.
void FlushDatabase();
