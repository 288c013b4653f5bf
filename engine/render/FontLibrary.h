#pragma once
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/Font.h"

// The interface's fonts: DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core), found at run
// time. H24_FONT_DIR names a folder to look in first (DejaVuSans.ttf and DejaVuSans-Bold.ttf).
class FontLibrary {
public:
    // The fonts of the game, loaded on first use. Safe to call from any thread.
    static FontLibrary& Shared();

    // Loads from the folders given, in order (tests point it at a folder of their own).
    explicit FontLibrary(std::vector<std::string> searchFolders);

    // Null when no font could be loaded; Error() says why. A missing bold face falls back to regular.
    const Font* Get(FontStyle style) const;
    bool Loaded() const { return regular_ != nullptr; }
    const std::string& Error() const { return error_; }

    // H24_FONT_DIR, then the folders where distributions put DejaVu.
    static std::vector<std::string> DefaultSearchFolders();

private:
    std::unique_ptr<Font> regular_;
    std::unique_ptr<Font> bold_;
    std::string error_;
};
