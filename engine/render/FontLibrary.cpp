/*
 * Searches folders in order for the two faces and hands them out by style. All loading happens in
 * the constructor, and Get only picks a pointer afterwards. Without a regular face the library
 * stays empty and bold is not tried; without a bold one it only warns.
 */
#include "engine/render/FontLibrary.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

namespace {
// A file that exists but fails to load does not end the search; its error joins the list of places
// tried. error must not be null.
std::unique_ptr<Font> FindFont(const std::vector<std::string>& folders, const char* fileName,
                               std::string* error) {
    std::string tried;
    for (const std::string& folder : folders) {
        const std::filesystem::path path = std::filesystem::path(folder) / fileName;
        std::error_code ignored;
        // The error_code overload reports an unreadable folder as no match instead of throwing.
        if (!std::filesystem::is_regular_file(path, ignored)) {
            tried += (tried.empty() ? "" : ", ") + path.string();
            continue;
        }
        std::string loadError;
        if (auto font = Font::LoadFile(path.string(), &loadError)) return font;
        tried += (tried.empty() ? "" : ", ") + loadError;
    }
    *error = std::string("font ") + fileName + " not found (looked for " + tried +
             "); install the package fonts-dejavu-core or set H24_FONT_DIR to a folder holding it";
    return nullptr;
}
}  // namespace

FontLibrary& FontLibrary::Shared() {
    static FontLibrary shared(DefaultSearchFolders());
    return shared;
}

std::vector<std::string> FontLibrary::DefaultSearchFolders() {
    std::vector<std::string> folders;
    // An empty variable counts as unset.
    if (const char* override = std::getenv("H24_FONT_DIR"); override && *override)
        folders.push_back(override);
    folders.push_back("/usr/share/fonts/truetype/dejavu");
    folders.push_back("/usr/share/fonts/dejavu");
    folders.push_back("/usr/share/fonts/TTF");
    folders.push_back("/usr/local/share/fonts");
    return folders;
}

FontLibrary::FontLibrary(std::vector<std::string> searchFolders) {
    regular_ = FindFont(searchFolders, "DejaVuSans.ttf", &error_);
    if (!regular_) {
        Log::Error("render", error_);
        return;
    }
    // Kept apart from error_, so Error() stays empty when only bold is missing.
    std::string boldError;
    bold_ = FindFont(searchFolders, "DejaVuSans-Bold.ttf", &boldError);
    if (!bold_) Log::Warning("render", boldError + "; bold text uses the regular face");
}

const Font* FontLibrary::Get(FontStyle style) const {
    if (style == FontStyle::Bold && bold_) return bold_.get();
    return regular_.get();
}
