#pragma once
#include <string>

// Appends one line to a file, or nothing at all: on a full disk (or a file-size limit) a line that only
// partly went in is cut off again, so a reader never meets a torn line. Every failure is reported, the
// ones the disk reports late included.
class WholeLineAppend {
public:
    // Creates the file (not its folder) when absent. False, with the reason, when the line is not there.
    static bool To(const std::string& path, const std::string& line, std::string& error);
};
