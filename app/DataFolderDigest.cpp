/*
 * Walks a folder tree and folds each regular file's relative name and bytes into one 64-bit FNV-1a
 * hash, returned as 16 hex digits. The paths are sorted before hashing, because directory order
 * can differ between machines and would change the result.
 */
#include "app/DataFolderDigest.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

std::string DataFolderDigest(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    uint64_t h = 14695981039346656037ull;  // FNV-1a
    auto add = [&h](const char* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            h ^= static_cast<unsigned char>(data[i]);
            h *= 1099511628211ull;
        }
    };
    std::vector<char> buffer(1 << 16);
    for (const auto& file : files) {
        const std::string name = std::filesystem::relative(file, folder, ec).generic_string();
        // The extra byte is the name's terminating zero, which keeps name and contents apart: a
        // file "ab" holding "c" feeds different bytes than a file "a" holding "bc".
        add(name.data(), name.size() + 1);
        std::ifstream in(file, std::ios::binary);
        while (in) {
            in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            // The last read usually comes up short, so only the gcount() bytes it delivered are
            // hashed, not what an earlier read left in the buffer.
            add(buffer.data(), static_cast<size_t>(in.gcount()));
        }
    }
    static const char* kDigits = "0123456789abcdef";
    std::string out(16, '0');
    for (int i = 15; i >= 0; --i, h >>= 4)
        out[static_cast<size_t>(i)] = kDigits[h & 15];
    return out;
}
