#pragma once
#include <string>
#include <vector>

#include "engine/store/PrefsEntry.h"

// Last-resort recovery for a settings file that SQLite can no longer walk (a truncated copy, a page
// overwritten): reads the rows straight off every b-tree page still in the file, following the published
// SQLite file format, so one lost page costs the rows on that page rather than every row behind it.
// Free pages are skipped; rows that spill onto overflow pages (very long texts) are skipped too.
class PrefsPageScanner {
public:
    static std::vector<PrefsEntry> Scan(const std::string& path);
};
