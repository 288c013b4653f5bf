/*
 * Turns the text of a scenario script into steps, or into one error for each bad line. Parse goes
 * line by line: it cuts the comment, trims, splits the rest into words and lets a LineReader fill
 * a ScenarioStep from them. Read chooses by the first word and passes conditions on to Condition,
 * which expect and wait until share. Errors travel as strings, where empty means good, and a bad
 * line does not stop the parse, so an author sees all the bad lines at once. A caller must look at
 * errors before playing steps, since the good lines are kept beside them.
 */
#include "app/ScenarioScript.h"

#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

// A line's words; a quoted text is one word and keeps its quotes.
struct Words {
    // The quotes stay on so that later checks can tell a quoted text from a bare word.
    std::vector<std::string> words;
    // Set when the line can't be split; words then holds just what came before the trouble.
    std::string error;
};

Words Split(const std::string& line) {
    Words out;
    size_t i = 0;
    while (i < line.size()) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        size_t start = i;
        // A quoted text runs to the next quote, blanks included, and there is no escape for a
        // quote inside it. The line: text Title "Game Over" gives three words.
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            if (close == std::string::npos) {
                out.error = "a quoted text has no closing quote";
                return out;
            }
            i = close + 1;
        } else {
            // The current character is neither blank nor quote here, so at least one is taken and
            // the outer loop always moves on. A quote in the middle ends the word: a"b c" splits
            // into a and "b c".
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '"')
                ++i;
        }
        out.words.push_back(line.substr(start, i - start));
    }
    return out;
}

// The line without its comment: '#' outside quotes starts one.
std::string WithoutComment(const std::string& line) {
    // The line: press "Level #2" # go keeps the first # and is cut at the second. An unclosed
    // quote hides any # after it, and Split then reports the missing quote.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

// Also strips the carriage return that a file with Windows line ends leaves, as the script is read
// in binary mode. A blank line comes back empty, which Parse skips.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::optional<double> Number(const std::string& word) {
    try {
        size_t used = 0;
        double v = std::stod(word, &used);
        // stod stops at the first character it can't use, so the length is compared: "12px" uses 2
        // of 4 and is refused. Infinity and NaN are refused too, while a word with no number, or
        // one out of range, throws and ends in the catch.
        if (used != word.size() || !std::isfinite(v)) return std::nullopt;
        return v;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Seconds: "1.5" or "1.5s", not negative.
std::optional<double> Seconds(std::string word) {
    // One "s" is dropped. A lone "s" leaves an empty word and "2ss" leaves "2s", and Number
    // refuses both.
    if (!word.empty() && word.back() == 's') word.pop_back();
    auto v = Number(word);
    if (!v || *v < 0) return std::nullopt;
    return v;
}

std::optional<int64_t> WholeNumber(const std::string& word) {
    auto v = Number(word);
    // The limit lies just under 2 to the power of 53, up to which a double holds every whole
    // number exactly, so the cast loses nothing. "3.0" counts as whole and gives 3.
    if (!v || std::floor(*v) != *v || std::abs(*v) > 9.0e15) return std::nullopt;
    return static_cast<int64_t>(*v);
}

// "+25h", "-1d", "90s", "+10m": seconds to move the clock by.
std::optional<int64_t> ClockShift(const std::string& word) {
    // One character can't hold both a number and its unit. The unit is required: "90" ends in a
    // digit and falls to the default case.
    if (word.size() < 2) return std::nullopt;
    int64_t unit = 0;
    switch (word.back()) {
        case 's':
            unit = 1;
            break;
        case 'm':
            unit = 60;
            break;
        case 'h':
            unit = 3600;
            break;
        case 'd':
            unit = 86400;
            break;
        default:
            return std::nullopt;
    }
    auto v = Number(word.substr(0, word.size() - 1));
    // The limit is on the number before the unit is applied; even a million days is 8.64e10
    // seconds, well within 64 bits. "+25h" gives 25 * 3600 = 90000 and "-1.5m" gives -90.
    if (!v || std::abs(*v) > 1.0e6) return std::nullopt;
    return static_cast<int64_t>(std::llround(*v * static_cast<double>(unit)));
}

bool Quoted(const std::string& word) {
    // The length check keeps a single quote character from counting as both the opening and the
    // closing one.
    return word.size() >= 2 && word.front() == '"' && word.back() == '"';
}

// A bare word passes unchanged, so a scene or profile name may be written with or without quotes.
std::string Unquoted(const std::string& word) {
    return Quoted(word) ? word.substr(1, word.size() - 2) : word;
}

// Reads the words of one line into a step. Read takes the first word unchecked, so the list must
// not be empty. The step may be half filled when an error is returned; Parse then drops it.
class LineReader {
public:
    LineReader(std::vector<std::string> words, ScenarioStep& step) : w_(std::move(words)), step_(step) {}

    std::string Read();  // fills the step; returns the error, empty when the line is good

private:
    std::string Condition(size_t from, size_t to, ScenarioCondition& out);
    // out is changed just when the word parses. An index past the end is handed on as an empty
    // word instead of being read.
    std::string Target(size_t index, ScenarioTarget& out) {
        std::string error;
        auto target = ScenarioTarget::Parse(index < w_.size() ? w_[index] : "", &error);
        if (target) out = *target;
        return error;
    }
    // n includes the verb itself, so "press TARGET" is a count of 2.
    std::string Count(size_t n, const char* usage) {
        return w_.size() == n ? "" : std::string("write it as: ") + usage;
    }

    std::vector<std::string> w_;
    ScenarioStep& step_;
};

// Reads the words from index from up to, but not including, to. In: wait until text Title "Go"
// within 5 the call is Condition(2, 5), so n is 3 and the trailing "within 5" is never taken for
// part of the condition.
std::string LineReader::Condition(size_t from, size_t to, ScenarioCondition& c) {
    using K = ScenarioCondition::Kind;
    if (from >= to)
        return "a condition is missing (shown, hidden, pressable, text, pref, scene, log, event, timescale, "
               "quit)";
    const std::string& what = w_[from];
    const size_t n = to - from;
    auto args = [&](size_t want, const char* usage) {
        return n == want ? std::string() : std::string("write it as: ") + usage;
    };
    if (what == "shown" || what == "hidden") {
        c.kind = what == "shown" ? K::Shown : K::Hidden;
        if (auto e = args(2, "shown|hidden TARGET"); !e.empty()) return e;
        return Target(from + 1, c.target);
    }
    if (what == "pressable") {
        c.kind = K::Pressable;
        if (auto e = args(2, "pressable TARGET"); !e.empty()) return e;
        return Target(from + 1, c.target);
    }
    if (what == "text") {
        c.kind = K::Text;
        if (auto e = args(3, "text TARGET \"...\""); !e.empty()) return e;
        // Quotes are required so that the expected text can't be mixed up with a bare word.
        if (!Quoted(w_[from + 2])) return "the expected text goes in quotes";
        c.value = Unquoted(w_[from + 2]);
        return Target(from + 1, c.target);
    }
    if (what == "pref") {
        c.kind = K::Pref;
        if (auto e = args(3, "pref KEY VALUE"); !e.empty()) return e;
        // The key is kept exactly as written, here and in "prefs set", so both name the same
        // setting. The value loses its quotes in both places.
        c.name = w_[from + 1];
        c.value = Unquoted(w_[from + 2]);
        return "";
    }
    if (what == "scene") {
        c.kind = K::Scene;
        if (auto e = args(2, "scene NAME"); !e.empty()) return e;
        c.name = Unquoted(w_[from + 1]);
        return "";
    }
    if (what == "log") {
        c.kind = K::Log;
        if (n != 2 || !Quoted(w_[from + 1])) return "write it as: log \"text the log shows\"";
        c.value = Unquoted(w_[from + 1]);
        return "";
    }
    if (what == "event") {
        c.kind = K::Event;
        // The parameter and its value come together or not at all, so three words are an error.
        // With two, parameter stays empty and any event of that name will do.
        if (n != 2 && n != 4) return "write it as: event NAME [PARAMETER VALUE]";
        c.name = Unquoted(w_[from + 1]);
        if (n == 4) {
            c.parameter = Unquoted(w_[from + 2]);
            c.value = Unquoted(w_[from + 3]);
        }
        return "";
    }
    if (what == "quit") {
        c.kind = K::Quit;
        return args(1, "quit");
    }
    if (what == "timescale") {
        c.kind = K::TimeScale;
        if (auto e = args(2, "timescale X"); !e.empty()) return e;
        auto v = Number(w_[from + 1]);
        if (!v) return "timescale needs a number, got '" + w_[from + 1] + "'";
        c.number = *v;
        return "";
    }
    return "unknown condition '" + what +
           "' (shown, hidden, pressable, text, pref, scene, log, event, timescale, quit)";
}

std::string LineReader::Read() {
    using K = ScenarioStep::Kind;
    const std::string& verb = w_[0];
    // Writes to out just on success, and has its own message for a missing word because not every
    // caller has counted the words first.
    auto seconds = [&](size_t index, double& out) -> std::string {
        if (index >= w_.size()) return "a number of seconds is missing";
        auto v = Seconds(w_[index]);
        if (!v) return "'" + w_[index] + "' is not a number of seconds";
        out = *v;
        return "";
    };
    if (verb == "start") {
        step_.kind = K::Start;
        if (auto e = Count(2, "start SCENE"); !e.empty()) return e;
        step_.name = Unquoted(w_[1]);
        return "";
    }
    if (verb == "prefs") {
        step_.kind = K::PrefsSet;
        if (w_.size() != 5 || w_[1] != "set") return "write it as: prefs set KEY int|float|text VALUE";
        step_.name = w_[2];
        step_.kindWord = w_[3];
        step_.value = Unquoted(w_[4]);
        // Checked after the quotes are off. Whether the number also fits an int is left to the
        // runner, which refuses it when the step is played.
        if (step_.kindWord == "int" && !WholeNumber(step_.value))
            return "'" + step_.value + "' is not an int";
        if (step_.kindWord == "float" && !Number(step_.value)) return "'" + step_.value + "' is not a float";
        if (step_.kindWord != "int" && step_.kindWord != "float" && step_.kindWord != "text")
            return "the kind must be int, float or text, got '" + step_.kindWord + "'";
        return "";
    }
    if (verb == "seed") {
        step_.kind = K::Seed;
        if (auto e = Count(2, "seed N"); !e.empty()) return e;
        auto v = WholeNumber(w_[1]);
        // Negative numbers are refused because the runner passes the seed on as unsigned.
        if (!v || *v < 0) return "the seed must be a whole number, got '" + w_[1] + "'";
        step_.count = *v;
        return "";
    }
    if (verb == "press") {
        step_.kind = K::Press;
        if (auto e = Count(2, "press TARGET"); !e.empty()) return e;
        return Target(1, step_.target);
    }
    if (verb == "hold") {
        step_.kind = K::Hold;
        if (auto e = Count(3, "hold TARGET SECONDS"); !e.empty()) return e;
        if (auto e = seconds(2, step_.seconds); !e.empty()) return e;
        return Target(1, step_.target);
    }
    if (verb == "drag") {
        step_.kind = K::Drag;
        if (auto e = Count(5, "drag TARGET DX DY SECONDS (pixels, right and up)"); !e.empty()) return e;
        auto dx = Number(w_[2]), dy = Number(w_[3]);
        // Either number may be negative, for left or down; they are pixels of a 1280 x 720 screen,
        // which the runner scales to the real one.
        if (!dx || !dy) return "the drag needs two numbers of pixels, got '" + w_[2] + "' '" + w_[3] + "'";
        step_.dx = *dx;
        step_.dy = *dy;
        if (auto e = seconds(4, step_.seconds); !e.empty()) return e;
        return Target(1, step_.target);
    }
    if (verb == "key") {
        step_.kind = K::Key;
        if (w_.size() != 2 && w_.size() != 3) return "write it as: key NAME [SECONDS]";
        step_.name = w_[1];
        // Without a time, the step keeps the seconds it was created with.
        if (w_.size() == 3) return seconds(2, step_.seconds);
        return "";
    }
    if (verb == "touches") {
        step_.kind = K::Touches;
        if (auto e = Count(2, "touches N"); !e.empty()) return e;
        auto v = WholeNumber(w_[1]);
        // These come on top of finger 0, which presses and drags, so ten fingers at most are down
        // together.
        if (!v || *v < 0 || *v > 9) return "touches takes 0 to 9 extra fingers, got '" + w_[1] + "'";
        step_.count = *v;
        return "";
    }
    if (verb == "wait") {
        // "real" and "until" have to be tried before the plain form, which would take them for a
        // wrong count or a bad number of seconds.
        if (w_.size() >= 2 && w_[1] == "real") {
            step_.kind = K::WaitReal;
            if (auto e = Count(3, "wait real SECONDS"); !e.empty()) return e;
            return seconds(2, step_.seconds);
        }
        if (w_.size() >= 2 && w_[1] == "until") {
            step_.kind = K::WaitUntil;
            // Five words is the shortest possible line, as in: wait until quit within 5. The last
            // two are the limit, and what lies between "until" and "within" is the condition.
            if (w_.size() < 5 || w_[w_.size() - 2] != "within")
                return "write it as: wait until CONDITION within SECONDS";
            if (auto e = seconds(w_.size() - 1, step_.seconds); !e.empty()) return e;
            return Condition(2, w_.size() - 2, step_.condition);
        }
        step_.kind = K::Wait;
        if (auto e = Count(2, "wait SECONDS, wait real SECONDS or wait until CONDITION within SECONDS");
            !e.empty())
            return e;
        return seconds(1, step_.seconds);
    }
    if (verb == "clock") {
        step_.kind = K::Clock;
        if (auto e = Count(2, "clock +25h (s, m, h or d)"); !e.empty()) return e;
        auto v = ClockShift(w_[1]);
        if (!v) return "'" + w_[1] + "' is not a clock move like +25h, +90s, -1d";
        step_.count = *v;
        return "";
    }
    if (verb == "network") {
        step_.kind = K::Network;
        if (w_.size() != 2 || (w_[1] != "on" && w_[1] != "off")) return "write it as: network off|on";
        step_.on = w_[1] == "on";
        return "";
    }
    if (verb == "ads") {
        step_.kind = K::Ads;
        if (auto e = Count(2, "ads PROFILE"); !e.empty()) return e;
        step_.name = Unquoted(w_[1]);
        return "";
    }
    if (verb == "background" || verb == "foreground" || verb == "autopilot") {
        step_.kind = verb == "background"   ? K::Background
                     : verb == "foreground" ? K::Foreground
                                            : K::Autopilot;
        // These steps take nothing more, so the verb is its own usage text.
        return Count(1, verb.c_str());
    }
    if (verb == "expect") {
        step_.kind = K::Expect;
        return Condition(1, w_.size(), step_.condition);
    }
    if (verb == "screenshot") {
        step_.kind = K::Screenshot;
        if (auto e = Count(2, "screenshot FILE"); !e.empty()) return e;
        step_.name = Unquoted(w_[1]);
        return "";
    }
    return "unknown step '" + verb + "'";
}

}  // namespace

ScenarioScript ScenarioScript::Parse(const std::string& source) {
    ScenarioScript script;
    std::istringstream in(source);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines count as well, so the number matches the one an editor shows.
        ++number;
        const std::string line = Trim(WithoutComment(raw));
        if (line.empty()) continue;
        Words words = Split(line);
        ScenarioStep step;
        step.line = number;
        step.text = line;
        std::string error = words.error;
        // Read runs just on a line that split cleanly, so an unclosed quote is reported as such
        // and not as a wrong number of words.
        if (error.empty()) error = LineReader(words.words, step).Read();
        if (!error.empty()) {
            script.errors.push_back(std::to_string(number) + ": " + line + ": " + error);
            continue;
        }
        script.steps.push_back(std::move(step));
    }
    if (script.errors.empty() && script.steps.empty()) script.errors.push_back("0: the script has no steps");
    return script;
}

// Written by hand beside the parser: a verb added to Read or a word added to Condition has to be
// added here too, or the help will not show it.
const char* ScenarioScript::Summary() {
    return "steps: start SCENE | prefs set KEY int|float|text VALUE | seed N | press TARGET | hold TARGET S "
           "|\n"
           "  drag TARGET DX DY S | key NAME [S] | touches N | wait S | wait real S |\n"
           "  wait until CONDITION within S | clock +25h | network off|on | ads PROFILE | background |\n"
           "  foreground | autopilot | expect CONDITION | screenshot FILE\n"
           "conditions: shown|hidden|pressable TARGET | text TARGET \"...\" | pref KEY VALUE | scene NAME |\n"
           "  log \"...\" | event NAME [PARAMETER VALUE] | timescale X | quit\n"
           "targets: a scene path (Canvas/PausePanel), a visible text in quotes, or Type.field\n";
}
