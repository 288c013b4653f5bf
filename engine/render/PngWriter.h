#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Writes an RGBA PNG row by row, compressing as the rows come, so a picture never needs a second copy
// of itself in memory. Every write is checked: a full disk or a file-size limit fails the picture, and
// a failed picture leaves no file behind.
class PngWriter {
public:
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;
    ~PngWriter();

    // Null with the reason in *error when the file cannot be created (its folder is made if missing).
    static std::unique_ptr<PngWriter> Create(const std::string& path, int width, int height,
                                             std::string* error);

    // The next row from the top: width * 4 bytes.
    void AddRow(const uint8_t* rgba);
    // False with the reason when any part could not be written; the file is then removed.
    bool Finish(std::string* error);

private:
    struct Deflater;
    PngWriter(std::string path, std::FILE* file, int width, int height);
    void Chunk(const char type[4], const uint8_t* data, size_t size);
    void Write(const void* data, size_t size);
    void Compress(const uint8_t* data, size_t size, bool last);

    std::string path_;
    std::FILE* file_;
    int width_, height_, rowsAdded_ = 0;
    std::unique_ptr<Deflater> deflater_;
    std::vector<uint8_t> filtered_;  // one row: its filter byte and the row as differences
    std::vector<uint8_t> compressed_;
    int writeErrno_ = 0;  // the first failed write's reason
    bool failed_ = false;
    bool finished_ = false;
};
