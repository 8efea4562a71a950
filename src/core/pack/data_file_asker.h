#pragma once
// The content file that named the files read while a DataFileAsker lives on this thread: a read
// refused for leaving the data folder is logged with it, so the line points at the file to fix.
// Readers open one around the reads their content names (the numbered files around the state
// files of their names, a state file around its "load" lines, a model around the files it
// names); the innermost one counts. Work handed to other threads takes the asker along.
#include <string>

class DataFileAsker {
public:
    explicit DataFileAsker(std::string file);
    ~DataFileAsker();
    DataFileAsker(const DataFileAsker&) = delete;
    DataFileAsker& operator=(const DataFileAsker&) = delete;

    // The innermost asker's file on this thread; empty when none is open.
    static const std::string& Current();

private:
    std::string file_;
    const DataFileAsker* outer_;
};
