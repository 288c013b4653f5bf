/*
 * Encodes a PNG as a stream: Create opens the file and writes the signature and header, AddRow
 * filters and compresses one row at a time, and Finish closes the picture off. A single deflate
 * stream runs through the rows, and its output is cut into IDAT chunks wherever the buffer fills,
 * not at row ends. The first failure sets failed_, after which Write and AddRow do nothing and
 * Finish removes the file. Callers add exactly height rows from the top, then call Finish.
 */
#include "engine/render/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace {
constexpr size_t kCompressedChunk = 64 * 1024;  // bytes of each IDAT chunk

// PNG stores its integers with the high byte first: 1280 is written as 0, 0, 5, 0.
void PutBigEndian(uint8_t* out, uint32_t value) {
    out[0] = static_cast<uint8_t>(value >> 24);
    out[1] = static_cast<uint8_t>(value >> 16);
    out[2] = static_cast<uint8_t>(value >> 8);
    out[3] = static_cast<uint8_t>(value);
}
}  // namespace

struct PngWriter::Deflater {
    z_stream stream{};
    // Set once deflateInit has succeeded, so the destructor does not end a stream that was never
    // started.
    bool ready = false;
    ~Deflater() {
        if (ready) deflateEnd(&stream);
    }
};

std::unique_ptr<PngWriter> PngWriter::Create(const std::string& path, int width, int height,
                                             std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "no picture to write to " + path;
        return nullptr;
    }
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A folder that cannot be made is not reported here; the fopen below then fails and gives the
    // reason.
    std::error_code ignored;
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot create " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<PngWriter> writer(new PngWriter(path, file, width, height));
    auto& z = writer->deflater_->stream;
    // A quick, light compression: searching hard took longer than the whole launch for a 720p frame,
    // for a file a third smaller.
    if (deflateInit(&z, 1) != Z_OK) {
        if (error) *error = "the picture could not be encoded for " + path;
        // Marking the failure first makes Finish close and delete the new file; passing null keeps
        // the message already set.
        writer->failed_ = true;
        writer->Finish(nullptr);
        return nullptr;
    }
    writer->deflater_->ready = true;
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    writer->Write(kSignature, sizeof(kSignature));
    // The last three bytes stay zero: standard compression, standard filtering, no interlacing.
    uint8_t header[13] = {};
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header + 4, static_cast<uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    writer->Chunk("IHDR", header, sizeof(header));
    return writer;
}

PngWriter::PngWriter(std::string path, std::FILE* file, int width, int height)
    : path_(std::move(path)),
      file_(file),
      width_(width),
      height_(height),
      deflater_(std::make_unique<Deflater>()) {
    filtered_.resize(static_cast<size_t>(width) * 4 + 1);
    compressed_.resize(kCompressedChunk);
}

PngWriter::~PngWriter() {
    // A writer dropped before Finish counts as failed, so its partial file is removed.
    if (!finished_) {
        failed_ = true;
        Finish(nullptr);
    }
}

void PngWriter::Write(const void* data, size_t size) {
    if (failed_) return;
    // Cleared so that an older error is not reported as the cause; EIO stands in when the failed
    // write sets no errno.
    errno = 0;
    if (std::fwrite(data, 1, size, file_) != size) {
        failed_ = true;
        writeErrno_ = errno ? errno : EIO;
    }
}

// The length counts the data alone, while the checksum covers the type and the data.
void PngWriter::Chunk(const char type[4], const uint8_t* data, size_t size) {
    uint8_t length[4];
    PutBigEndian(length, static_cast<uint32_t>(size));
    Write(length, 4);
    Write(type, 4);
    if (size) Write(data, size);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(type), 4);
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));  // (no data would restart the sum)
    uint8_t check[4];
    PutBigEndian(check, static_cast<uint32_t>(crc));
    Write(check, 4);
}

void PngWriter::Compress(const uint8_t* data, size_t size, bool last) {
    z_stream& z = deflater_->stream;
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    int result = Z_OK;
    // A full output buffer may mean more is waiting, so the loop runs again. On the last row it
    // goes on until deflate reports the end of the stream. A round that produces nothing writes no
    // chunk.
    do {
        z.next_out = compressed_.data();
        z.avail_out = static_cast<uInt>(compressed_.size());
        result = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
        const size_t produced = compressed_.size() - z.avail_out;
        if (produced) Chunk("IDAT", compressed_.data(), produced);
    } while (!failed_ && (z.avail_out == 0 || (last && result != Z_STREAM_END)) && result != Z_STREAM_ERROR);
    if (result == Z_STREAM_ERROR) failed_ = true;
}

void PngWriter::AddRow(const uint8_t* rgba) {
    if (failed_ || rowsAdded_ >= height_) return;
    // The "sub" filter: each byte as the difference from the same channel one pixel left. Good for
    // flat-shaded frames, and no per-row search.
    const size_t bytes = static_cast<size_t>(width_) * 4;
    filtered_[0] = 1;
    // Differences wrap modulo 256: a red of 190 after a red of 200 is stored as 246. The first
    // pixel has no left neighbour and is stored as it is.
    for (size_t i = 0; i < bytes; ++i)
        filtered_[i + 1] = static_cast<uint8_t>(rgba[i] - (i >= 4 ? rgba[i - 4] : 0));
    ++rowsAdded_;
    // The row that completes the height also ends the deflate stream, so IEND can follow directly.
    Compress(filtered_.data(), filtered_.size(), rowsAdded_ == height_);
}

bool PngWriter::Finish(std::string* error) {
    if (finished_) return !failed_;
    finished_ = true;
    const bool whole = rowsAdded_ == height_;
    if (!failed_ && whole) Chunk("IEND", nullptr, 0);
    // Buffered bytes may reach the disk only now, so a full disk can first show up here or in
    // fclose.
    if (!failed_ && std::fflush(file_) != 0) {
        failed_ = true;
        writeErrno_ = errno;
    }
    // Closes the file even after a failure, but an earlier error keeps its place as the reported
    // reason.
    const int closeErrno = std::fclose(file_) == 0 ? 0 : errno;
    if (!failed_ && closeErrno) {
        failed_ = true;
        writeErrno_ = closeErrno;
    }
    if (!failed_ && whole) return true;
    if (error) {
        *error = writeErrno_ ? "cannot write " + path_ + ": " + std::strerror(writeErrno_)
                 : whole     ? "the picture could not be encoded for " + path_
                             : "the picture for " + path_ + " is missing rows";
    }
    std::error_code ignored;
    // The check keeps a path that names something else, such as a device, from being deleted.
    if (std::filesystem::is_regular_file(path_, ignored))
        std::filesystem::remove(path_, ignored);  // no half picture
    return false;
}
