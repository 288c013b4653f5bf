/*
 * Converts a recording to and from line-based text, and stores that text gzip-compressed. The text
 * is a magic line, a JSON start line, one line per event and an end line. Events carry the gap in
 * frames since the previous event, so Write and Read must count from the same point, firstFrame -
 * 1. WriteTo wraps Write, and ReadFrom checks sizes and unpacks before handing the text to Read,
 * which rejects malformed lines with their number.
 */
#include "app/FlightRecording.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <zlib.h>
#include <nlohmann/json.hpp>

namespace {

// Read compares the whole first line with this, so changing the text makes recordings already
// written unreadable.
constexpr const char* kMagic = "hangar24 recording 1";
// 64 MiB, applied by ReadFrom both to the file and to the text unpacked from it.
constexpr size_t kLargestRecording = 64u << 20;
// More frames than a session of years at 60 a second: a damaged count, not a run.
constexpr int64_t kMostFrames = 10'000'000'000;

}  // namespace

std::string FlightRecording::Write() const {
    nlohmann::json head = {{"args", start.args},       {"data", start.dataDigest},
                           {"seed", start.seed},       {"clock", start.deviceClock},
                           {"network", start.network}, {"screen", {start.screen.x, start.screen.y}},
                           {"scene", start.scene},     {"window", start.windowed},
                           {"first", firstFrame}};
    nlohmann::json prefs = nlohmann::json::array();
    for (const PrefsEntry& e : start.prefs)
        prefs.push_back({e.key, PrefsKindName(e.Kind()), FormatPrefsValue(e.value)});
    head["prefs"] = std::move(prefs);
    std::string out;
    out.reserve(64 + events.size() * 12);
    out += kMagic;
    out += "\nstart ";
    // Without indentation the dump stays on one line, which Read relies on when it takes the head
    // with a single getline.
    out += head.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    out += '\n';
    // With firstFrame 1 the count starts at 0, so events on frames 1, 1 and 4 are written with
    // gaps 1, 0 and 3.
    int64_t frame = firstFrame - 1;
    for (const Event& e : events) {
        out += std::to_string(e.frame - frame);
        frame = e.frame;
        out += ' ';
        out += e.kind;
        if (!e.payload.empty()) {
            out += ' ';
            out += e.payload;
        }
        out += '\n';
    }
    out += "end " + std::to_string(endFrame) + '\n';
    return out;
}

bool FlightRecording::WriteTo(const std::string& path, std::string* error) const {
    // Written aside and moved into place, so a reader never sees half a recording. Compressed: the
    // text repeats itself a lot (frame times, a finger's moves), and a played session's ten minutes
    // stay well under a megabyte.
    const std::string part = path + ".part";
    {
        const std::string text = Write();
        gzFile out = gzopen(part.c_str(), "wb6");
        bool ok = out != nullptr;
        for (size_t at = 0; ok && at < text.size();) {
            // gzwrite takes an unsigned length and returns an int, so the text goes out in pieces
            // of at most 1 MiB: 2.5 MiB takes three calls. A short count ends the loop as a
            // failure.
            const unsigned chunk = static_cast<unsigned>(std::min<size_t>(text.size() - at, 1u << 20));
            ok = gzwrite(out, text.data() + at, chunk) == static_cast<int>(chunk);
            at += chunk;
        }
        // gzclose writes out what zlib still buffers, so a full disk may show only here; its
        // result counts as much as the writes'.
        if (out && gzclose(out) != Z_OK) ok = false;
        if (!ok) {
            if (error) *error = "can't write " + part;
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(part, path, ec);
    if (ec) {
        if (error) *error = "can't move the recording to " + path + " (" + ec.message() + ")";
        return false;
    }
    return true;
}

// Returns nothing on the first problem, with the line number and reason in error when one is
// given. Blank lines after the start line are skipped but still counted.
std::optional<FlightRecording> FlightRecording::Read(const std::string& text, std::string* error) {
    auto fail = [error](int line, const std::string& why) -> std::optional<FlightRecording> {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    std::istringstream in(text);
    std::string line;
    int number = 1;
    if (!std::getline(in, line) || line != kMagic) return fail(1, "not a hangar24 recording");
    ++number;
    if (!std::getline(in, line) || !line.starts_with("start ")) return fail(2, "no start line");
    FlightRecording r;
    // With exceptions switched off, broken JSON gives a discarded value, which the is_object()
    // check turns away.
    const nlohmann::json head = nlohmann::json::parse(line.substr(6), nullptr, false);
    try {
        if (!head.is_object()) return fail(2, "the start line is not a JSON object");
        r.start.args = head.at("args").get<std::vector<std::string>>();
        r.start.dataDigest = head.at("data").get<std::string>();
        r.start.seed = head.at("seed").get<uint64_t>();
        r.start.deviceClock = head.at("clock").get<int64_t>();
        // A head without "first" is read as starting at frame 1.
        r.firstFrame = head.value("first", int64_t{1});
        if (r.firstFrame < 1 || r.firstFrame > kMostFrames) return fail(2, "the first frame is not a frame");
        r.start.network = head.at("network").get<int>();
        r.start.screen = {head.at("screen").at(0).get<float>(), head.at("screen").at(1).get<float>()};
        r.start.scene = head.at("scene").get<std::string>();
        r.start.windowed = head.at("window").get<bool>();
        for (const auto& p : head.at("prefs")) {
            const std::string kindName = p.at(1).get<std::string>();
            const std::string value = p.at(2).get<std::string>();
            const auto kind = PrefsKindFromName(kindName);
            if (!kind) return fail(2, "a stored setting of unknown kind '" + kindName + "'");
            PrefsEntry e;
            e.key = p.at(0).get<std::string>();
            // stoi and stof throw on text that is no number or out of range; the catch below
            // reports that as an unreadable start line, as it does a missing key or a wrong type.
            if (*kind == PrefsKind::Int)
                e.value = std::stoi(value);
            else if (*kind == PrefsKind::Float)
                e.value = std::stof(value);
            else
                e.value = value;
            r.start.prefs.push_back(std::move(e));
        }
    } catch (const std::exception& ex) {
        return fail(2, std::string("the start line can't be read: ") + ex.what());
    }
    int64_t frame = r.firstFrame - 1;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty()) continue;
        if (ended) return fail(number, "more after the end line");
        if (line.starts_with("end ")) {
            try {
                r.endFrame = std::stoll(line.substr(4));
            } catch (...) {
                return fail(number, "the end line has no frame");
            }
            // The end may share the last event's frame. With no events, frame is still firstFrame
            // - 1, so the end may be one before the first frame.
            if (r.endFrame < frame || r.endFrame > kMostFrames)
                return fail(number, "the end is not a frame after the last one");
            ended = true;
            continue;
        }
        const size_t space = line.find(' ');
        if (space == std::string::npos || space + 1 >= line.size())
            return fail(number, "not 'FRAMES KIND ...'");
        int64_t gap = 0;
        try {
            size_t used = 0;
            gap = std::stoll(line.substr(0, space), &used);
            // The used check refuses trailing characters, as in "3x". Comparing the gap with what
            // is left up to kMostFrames keeps the addition below from overflowing. The throw lands
            // in the same catch as stoll's own errors.
            if (used != space || gap < 0 || gap > kMostFrames - frame) throw std::invalid_argument("gap");
        } catch (...) {
            return fail(number, "the line does not start with a count of frames");
        }
        frame += gap;
        // In "3 d 0.5" the space is at 1, the kind at 2, a second space at 3 and the payload
        // starts at 4. A line that stops after the kind has an empty payload.
        Event e{frame, line[space + 1], {}};
        if (space + 2 < line.size()) {
            if (line[space + 2] != ' ') return fail(number, "a kind is one letter");
            e.payload = line.substr(space + 3);
        }
        r.events.push_back(std::move(e));
    }
    // Write puts the end line last, so its absence means the text stops early.
    if (!ended) return fail(number, "the recording has no end line (cut short?)");
    return r;
}

std::optional<FlightRecording> FlightRecording::ReadFrom(const std::string& path, std::string* error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        if (error) *error = "can't read " + path + " (" + ec.message() + ")";
        return std::nullopt;
    }
    // Refuses a huge file before opening it. The check in the loop below is still needed, because
    // a small compressed file can unpack to far more.
    if (size > kLargestRecording) {
        if (error) *error = path + " is larger than any recording this game writes";
        return std::nullopt;
    }
    // Compressed as the game writes it, or plain text (zlib reads both).
    gzFile in = gzopen(path.c_str(), "rb");
    std::string text;
    bool ok = in != nullptr;
    char buffer[1 << 16];
    while (ok) {
        const int n = gzread(in, buffer, sizeof buffer);
        // A negative count is a read or unpacking error, while zero is the normal end. If gzopen
        // failed, ok is already false and the loop is skipped, ending in the same message.
        if (n < 0) ok = false;
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > kLargestRecording) {
            if (in) gzclose(in);
            if (error) *error = path + " is larger than any recording this game writes";
            return std::nullopt;
        }
    }
    if (in) gzclose(in);
    if (!ok) {
        if (error) *error = "can't read " + path + " (not a recording, or a damaged one)";
        return std::nullopt;
    }
    std::string why;
    // Read knows only the text, so its reason is collected in why and the path is put in front of
    // it here.
    auto r = Read(text, &why);
    if (!r && error) *error = path + ": " + why;
    return r;
}
