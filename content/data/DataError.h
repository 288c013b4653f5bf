#pragma once
#include <stdexcept>
#include <string>

// Bad content data: which file, where in it (a JSON path such as "levels[3].checkPoints[2].position",
// empty for the whole file) and what was wrong. The game refuses to start on it rather than guess.
class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string path, std::string problem);

    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    const std::string& problem() const { return problem_; }

private:
    std::string file_;
    std::string path_;
    std::string problem_;
};
