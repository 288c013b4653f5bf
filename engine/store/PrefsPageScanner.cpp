/*
 * Recovers settings from a damaged SQLite file by reading its pages directly instead of following
 * the database's tree. Scan takes the page size, reserved bytes and free list from the file
 * header, or falls back to defaults, then visits the pages in order, leaving out the free ones.
 * ScanPage walks the cells of an index page, DecodeRecord and DecodeCell turn a cell into a raw
 * row, and ToEntry decides whether that is a setting. Offsets and lengths come from the file and
 * may be wrong, so they are checked before use. A key can appear more than once in the result.
 */
#include "engine/store/PrefsPageScanner.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>

#include "engine/store/PrefsRawRow.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kIndexInteriorPage = 0x02;  // a table without rowids keeps whole rows in index pages
constexpr uint8_t kIndexLeafPage = 0x0A;
constexpr char kHeaderMagic[] = "SQLite format 3";

uint32_t ReadBigEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = (value << 8) | p[i];
    return value;
}

// A cursor over one page that refuses to read past its end.
class PageReader {
public:
    PageReader(const Bytes& page, size_t usable) : page_(page), end_(std::min(usable, page.size())) {}

    // Subtracts instead of adding, so a huge count from the file cannot wrap around and pass. With
    // end_ 4096, at 4090 and count 8 the test is 8 <= 6, which fails.
    bool Has(size_t at, size_t count) const { return at <= end_ && count <= end_ - at; }

    // Takes seven bits per byte, highest first, while the top bit is set; a ninth byte gives all
    // eight of its bits. 0x81 0x00 reads as 1, then (1 << 7) | 0 = 128. On success at stands just
    // past the number.
    std::optional<uint64_t> Varint(size_t& at) const {
        uint64_t value = 0;
        for (int i = 0; i < 9; ++i) {
            if (!Has(at, 1)) return std::nullopt;
            const uint8_t byte = page_[at++];
            if (i == 8) return (value << 8) | byte;
            value = (value << 7) | (byte & 0x7f);
            if (!(byte & 0x80)) return value;
        }
        return value;
    }

    // Does no check of its own: call Has for the range first.
    const uint8_t* At(size_t at) const { return page_.data() + at; }

private:
    const Bytes& page_;
    size_t end_;
};

std::optional<PrefsRawRow::Cell> DecodeCell(const PageReader& reader, uint64_t serialType, size_t& at,
                                            size_t end) {
    auto take = [&](size_t count) -> const uint8_t* {
        if (at + count > end || !reader.Has(at, count)) return nullptr;
        const uint8_t* p = reader.At(at);
        at += count;
        return p;
    };
    static constexpr int kIntegerBytes[] = {0, 1, 2, 3, 4, 6, 8};
    if (serialType == 0) return PrefsRawRow::Cell{PrefsRawRow::Null{}};
    if (serialType >= 1 && serialType <= 6) {
        const int bytes = kIntegerBytes[serialType];
        const uint8_t* p = take(bytes);
        if (!p) return std::nullopt;
        uint64_t raw = 0;
        for (int i = 0; i < bytes; ++i)
            raw = (raw << 8) | p[i];
        // A single byte 0xFF gives shift 56; moved to the top and back down with its sign, it
        // becomes -1.
        const int shift = 64 - 8 * bytes;  // sign-extend from the stored width
        return PrefsRawRow::Cell{int64_t(raw << shift) >> shift};
    }
    if (serialType == 7) {
        const uint8_t* p = take(8);
        if (!p) return std::nullopt;
        uint64_t raw = 0;
        for (int i = 0; i < 8; ++i)
            raw = (raw << 8) | p[i];
        return PrefsRawRow::Cell{std::bit_cast<double>(raw)};
    }
    if (serialType == 8) return PrefsRawRow::Cell{int64_t{0}};
    if (serialType == 9) return PrefsRawRow::Cell{int64_t{1}};
    // Odd types are texts and even ones blobs, both kept as a string: 19 is a text of (19 - 12) /
    // 2 = 3 bytes, 18 a blob of 3.
    if (serialType >= 12) {
        const size_t length = (serialType - 12) / 2;
        const uint8_t* p = take(length);
        if (!p) return std::nullopt;
        return PrefsRawRow::Cell{std::string(reinterpret_cast<const char*>(p), length)};
    }
    return std::nullopt;  // 10 and 11 are reserved
}

// A record of exactly three columns (key, kind, value) stored wholly on this page.
std::optional<PrefsRawRow> DecodeRecord(const PageReader& reader, size_t at, size_t payloadSize) {
    const size_t end = at + payloadSize;
    size_t headerAt = at;
    const std::optional<uint64_t> headerSize = reader.Varint(headerAt);
    if (!headerSize || *headerSize > payloadSize) return std::nullopt;
    const size_t headerEnd = at + *headerSize;
    uint64_t types[3];
    for (uint64_t& type : types) {
        if (headerAt >= headerEnd) return std::nullopt;
        const std::optional<uint64_t> t = reader.Varint(headerAt);
        if (!t) return std::nullopt;
        type = *t;
    }
    // Three types must fill the header exactly, and their values the rest of the payload, which
    // rejects records of another shape.
    if (headerAt != headerEnd) return std::nullopt;
    size_t bodyAt = headerEnd;
    PrefsRawRow row;
    PrefsRawRow::Cell* cells[3] = {&row.key, &row.kind, &row.value};
    for (int i = 0; i < 3; ++i) {
        std::optional<PrefsRawRow::Cell> cell = DecodeCell(reader, types[i], bodyAt, end);
        if (!cell) return std::nullopt;
        *cells[i] = std::move(*cell);
    }
    if (bodyAt != end) return std::nullopt;
    return row;
}

void ScanPage(const Bytes& page, uint32_t pageNumber, size_t usable, std::vector<PrefsEntry>& found) {
    const PageReader reader(page, usable);
    // Page 1 begins with the 100-byte file header, yet its cell pointers still count from the
    // start of the page.
    const size_t header = pageNumber == 1 ? 100 : 0;
    if (!reader.Has(header, 8)) return;
    const uint8_t type = page[header];
    if (type != kIndexLeafPage && type != kIndexInteriorPage) return;
    const size_t headerSize = type == kIndexLeafPage ? 8 : 12;
    const uint32_t cellCount = ReadBigEndian(reader.At(header + 3), 2);
    // Rows larger than this spill onto overflow pages; those are not followed.
    const size_t maxLocal = (usable - 12) * 64 / 255 - 23;
    for (uint32_t cell = 0; cell < cellCount; ++cell) {
        const size_t pointerAt = header + headerSize + 2 * cell;
        if (!reader.Has(pointerAt, 2)) return;
        size_t at = ReadBigEndian(reader.At(pointerAt), 2);
        if (type == kIndexInteriorPage) at += 4;  // left child page number
        const std::optional<uint64_t> payloadSize = reader.Varint(at);
        // With 4096 usable bytes maxLocal is 1025 - 23 = 1002. A bad cell costs only itself, as
        // the next one is found through its own pointer.
        if (!payloadSize || *payloadSize > maxLocal || !reader.Has(at, *payloadSize)) continue;
        const std::optional<PrefsRawRow> row = DecodeRecord(reader, at, *payloadSize);
        if (!row) continue;
        if (std::optional<PrefsEntry> entry = row->ToEntry()) found.push_back(std::move(*entry));
    }
}

class PageFile {
public:
    PageFile(const std::string& path, size_t pageSize) : in_(path, std::ios::binary), pageSize_(pageSize) {
        in_.seekg(0, std::ios::end);
        const std::streamoff size = in_.tellg();
        // Rounds up so that a last page cut short is still scanned: 5000 bytes in 4096-byte pages
        // count as 2.
        pageCount_ = size > 0 ? uint32_t((size_t(size) + pageSize - 1) / pageSize) : 0;
    }

    uint32_t PageCount() const { return pageCount_; }

    // Page numbers start at 1; a page cut short by truncation reads as zeros past the end.
    Bytes Read(uint32_t pageNumber) {
        Bytes page(pageSize_, 0);
        // A read cut short by the end of the file leaves the stream failed, and the next seekg
        // would not move it.
        in_.clear();
        in_.seekg(std::streamoff(pageNumber - 1) * std::streamoff(pageSize_));
        in_.read(reinterpret_cast<char*>(page.data()), std::streamsize(pageSize_));
        return page;
    }

private:
    std::ifstream in_;
    size_t pageSize_;
    uint32_t pageCount_ = 0;
};

// Pages on the free list hold nothing live; walking it is best effort, as the list may be damaged too.
std::set<uint32_t> FreePages(PageFile& file, uint32_t firstTrunk, size_t usable) {
    std::set<uint32_t> free;
    uint32_t trunk = firstTrunk;
    // Ends at a page already in the set, so a damaged list that loops cannot run forever.
    while (trunk != 0 && trunk <= file.PageCount() && free.insert(trunk).second) {
        const Bytes page = file.Read(trunk);
        const uint32_t leafCount = ReadBigEndian(page.data() + 4, 4);
        // The stated count may be nonsense, so the page bounds it too: 4096 usable bytes hold at
        // most 1022 numbers after the first 8 bytes.
        for (uint32_t i = 0; i < leafCount && 8 + 4 * (i + 1) <= usable; ++i) {
            free.insert(ReadBigEndian(page.data() + 8 + 4 * i, 4));
        }
        trunk = ReadBigEndian(page.data(), 4);
    }
    return free;
}

}  // namespace

std::vector<PrefsEntry> PrefsPageScanner::Scan(const std::string& path) {
    std::vector<PrefsEntry> found;
    Bytes header(100, 0);
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return found;
        in.read(reinterpret_cast<char*>(header.data()), std::streamsize(header.size()));
    }
    // With the header gone, SQLite's default page layout is the best guess.
    size_t pageSize = 4096;
    size_t reserved = 0;
    uint32_t firstTrunk = 0;
    // sizeof counts the closing zero byte, which is part of the 16-byte magic. Without a match the
    // defaults stay, and firstTrunk 0 means no page is left out as free.
    if (std::memcmp(header.data(), kHeaderMagic, sizeof kHeaderMagic) == 0) {
        const uint32_t stated = ReadBigEndian(header.data() + 16, 2);
        // 65536 does not fit the two-byte field, so the format writes it as 1.
        const size_t candidate = stated == 1 ? 65536 : stated;
        if (candidate >= 512 && std::has_single_bit(candidate)) pageSize = candidate;
        // Keeps more than 480 bytes usable, so the unsigned sum for maxLocal in ScanPage cannot
        // drop below zero and wrap.
        if (header[20] < pageSize - 480) reserved = header[20];
        firstTrunk = ReadBigEndian(header.data() + 32, 4);
    }
    const size_t usable = pageSize - reserved;

    PageFile file(path, pageSize);
    // Settings take a few pages; a file this large is something else, and scanning it would stall the start.
    constexpr uintmax_t kLargestScanned = uintmax_t{256} << 20;
    if (uintmax_t{file.PageCount()} * pageSize > kLargestScanned) return found;
    const std::set<uint32_t> free = FreePages(file, firstTrunk, usable);
    for (uint32_t page = 1; page <= file.PageCount(); ++page) {
        if (!free.contains(page)) ScanPage(file.Read(page), page, usable, found);
    }
    return found;
}
