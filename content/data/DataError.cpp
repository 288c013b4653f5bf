/*
 * Builds the exception text as file, path and problem joined by colons, dropping an empty path.
 */
#include "content/data/DataError.h"

#include <utility>

namespace {

std::string Message(const std::string& file, const std::string& path, const std::string& problem) {
    return path.empty() ? file + ": " + problem : file + ": " + path + ": " + problem;
}

}  // namespace

// The base class is initialised first, so Message reads the three strings before they are moved
// from.
DataError::DataError(std::string file, std::string path, std::string problem)
    : std::runtime_error(Message(file, path, problem)),
      file_(std::move(file)),
      path_(std::move(path)),
      problem_(std::move(problem)) {}
