/*
 * Turns the text of a scenario script into one flat list of steps plus a list of errors, before a
 * step is run. Parse hands the text to Reader::Read, which cuts it into lines and words; Structure
 * takes include, define, end and do, and LineReader fills a ScenarioStep from the other lines. An
 * include calls Read again on the same Reader, so blocks, the open define and the errors are
 * shared across files. A faulty line adds an error and reading goes on. Finish must follow the
 * outermost Read, since it checks the finished list.
 */
#include "app/ScenarioScript.h"

#include <map>
#include <set>
#include <sstream>

#include "app/ScenarioConditionReader.h"
#include "app/ScenarioWords.h"

using namespace ScenarioWords;

namespace {

// Included files may include others, this deep.
constexpr int kDeepestInclude = 8;

// Checks the words of a single step line. The step is held by reference and filled along the way,
// so an error can leave it half filled; Reader::Read then drops it.
class LineReader {
public:
    LineReader(std::vector<std::string> words, ScenarioStep& step) : w_(std::move(words)), step_(step) {}

    std::string Read();  // fills the step; returns the error, empty when the line is good

private:
    // Takes the words from `from` up to but not including `to`. In "wait until shown A within 5"
    // the call is Condition(2, 4), which passes on "shown" and "A".
    std::string Condition(size_t from, size_t to, ScenarioCondition& out) {
        return ReadScenarioCondition(
            {w_.begin() + static_cast<long>(from), w_.begin() + static_cast<long>(to)}, out);
    }
    // The target is written to out only when the word parses; a missing word is parsed as an empty
    // one, so the index needs no check here.
    std::string Target(size_t index, ScenarioTarget& out) {
        std::string error;
        auto target = ScenarioTarget::Parse(index < w_.size() ? w_[index] : "", &error);
        if (target) out = *target;
        return error;
    }
    std::string Count(size_t n, const char* usage) {
        return w_.size() == n ? "" : std::string("write it as: ") + usage;
    }
    std::string SecondsAt(size_t index, double& out) {
        if (index >= w_.size()) return "a number of seconds is missing";
        std::string why;
        auto v = Seconds(w_[index], &why);
        if (!v) return why;
        out = *v;
        return "";
    }
    // A point of the 1280 x 720 screen, from the bottom left.
    std::string Point(size_t at) {
        // Callers check the word count first, as both words are read without a test here. The
        // edges count as on the screen: 0, 1280 and 720 pass.
        auto x = Number(w_[at]), y = Number(w_[at + 1]);
        if (!x || !y || *x < 0 || *x > 1280 || *y < 0 || *y > 720)
            return "a screen point is X 0 to 1280 and Y 0 to 720 (from the bottom left), got '" + w_[at] +
                   "' '" + w_[at + 1] + "'";
        step_.x = *x;
        step_.y = *y;
        return "";
    }
    // "clock +N" after restart or kill.
    std::string ClockAfter(size_t at) {
        // A bare "restart" ends here and leaves count at 0. "restart clock +25h" has the two
        // further words and sets count to 90000.
        if (w_.size() == at) return "";
        if (w_.size() != at + 2 || w_[at] != "clock")
            return "write it as: " + w_[0] + " [clock +N] (s, m, h or d)";
        auto v = ClockShift(w_[at + 1]);
        if (!v) return "'" + w_[at + 1] + "' is not a clock move like +25h, +90s, -1d";
        step_.count = *v;
        return "";
    }

    std::vector<std::string> w_;
    ScenarioStep& step_;
};

// Needs at least one word. Each branch sets the kind, then checks the word count before it reads
// words by index, and returns at its first complaint, so a line gives one error even when several
// words are wrong.
std::string LineReader::Read() {
    using K = ScenarioStep::Kind;
    const std::string& verb = w_[0];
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
        // The value is kept as text for each of the three kinds, so "text" needs no more work
        // below. A text with spaces must be quoted to count as the one fifth word.
        step_.value = Unquoted(w_[4]);
        if (step_.kindWord == "int") {
            auto v = Int(step_.value);
            if (!v)
                return "'" + step_.value + "' is not an int (digits with an optional sign, " +
                       std::to_string(INT32_MIN) + " to " + std::to_string(INT32_MAX) + ")";
            step_.intValue = *v;
            return "";
        }
        if (step_.kindWord == "float") {
            auto v = Float(step_.value);
            if (!v)
                return "'" + step_.value +
                       "' is not a float (a decimal number a float holds, 1.2e-38 to 3.4e38)";
            step_.floatValue = *v;
            return "";
        }
        if (step_.kindWord != "text")
            return "the kind must be int, float or text, got '" + step_.kindWord + "'";
        return "";
    }
    if (verb == "seed") {
        step_.kind = K::Seed;
        if (auto e = Count(2, "seed N"); !e.empty()) return e;
        auto v = Number(w_[1]);
        // The digit test refuses what Number would take, such as "-4", "1.5" or "1e3". The limit
        // lies below 2^53, so each whole number up to it is exact as a double and the cast to
        // int64_t changes nothing.
        if (w_[1].find_first_not_of("0123456789") != std::string::npos || !v || *v > 9.0e15)
            return "the seed must be a whole number, got '" + w_[1] + "'";
        step_.count = static_cast<int64_t>(*v);
        return "";
    }
    if (verb == "press") {
        step_.kind = K::Press;
        // A third word other than "refused" falls through to Count, which answers with the usage.
        // "press refused" has two words, so there "refused" is the target.
        if (w_.size() == 3 && w_[2] == "refused")
            step_.refused = true;
        else if (auto e = Count(2, "press TARGET [refused]"); !e.empty())
            return e;
        return Target(1, step_.target);
    }
    if (verb == "hold") {
        step_.kind = K::Hold;
        if (auto e = Count(3, "hold TARGET SECONDS"); !e.empty()) return e;
        if (auto e = SecondsAt(2, step_.seconds); !e.empty()) return e;
        return Target(1, step_.target);
    }
    if (verb == "drag") {
        step_.kind = K::Drag;
        if (w_.size() != 5 && w_.size() != 6)
            return "write it as: drag TARGET DX DY SECONDS or drag X Y DX DY SECONDS (pixels, right and up)";
        // The word count alone tells the two forms apart, which works because a quoted target is
        // one word. "drag 640 360 100 0 0.5" has six words: the point is 640, 360, DX is at index
        // 3 and the seconds are at index 5.
        step_.atPoint = w_.size() == 6;
        const size_t by = step_.atPoint ? 3 : 2;
        if (step_.atPoint)
            if (auto e = Point(1); !e.empty()) return e;
        auto dx = Number(w_[by]), dy = Number(w_[by + 1]);
        if (!dx || !dy)
            return "the drag needs two numbers of pixels, got '" + w_[by] + "' '" + w_[by + 1] + "'";
        step_.dx = *dx;
        step_.dy = *dy;
        if (auto e = SecondsAt(by + 2, step_.seconds); !e.empty()) return e;
        return step_.atPoint ? "" : Target(1, step_.target);
    }
    if (verb == "tap") {
        step_.kind = K::Tap;
        if (auto e = Count(3, "tap X Y (of a 1280 x 720 screen, from the bottom left)"); !e.empty()) return e;
        return Point(1);
    }
    if (verb == "key") {
        step_.kind = K::Key;
        if (w_.size() != 2 && w_.size() != 3) return "write it as: key NAME [SECONDS]";
        step_.name = w_[1];
        if (w_.size() == 3) return SecondsAt(2, step_.seconds);
        return "";
    }
    if (verb == "touches") {
        step_.kind = K::Touches;
        if (auto e = Count(2, "touches N"); !e.empty()) return e;
        // The namespace is spelled out because the member Count, which checks the number of words,
        // hides the function that reads a number.
        auto v = ScenarioWords::Count(w_[1]);
        if (!v || *v > 9) return "touches takes 0 to 9 extra fingers, got '" + w_[1] + "'";
        step_.count = *v;
        return "";
    }
    if (verb == "wait") {
        // "real" and "until" are tried before the plain form, which would otherwise read them as a
        // number of seconds.
        if (w_.size() >= 2 && w_[1] == "real") {
            step_.kind = K::WaitReal;
            if (auto e = Count(3, "wait real SECONDS"); !e.empty()) return e;
            return SecondsAt(2, step_.seconds);
        }
        if (w_.size() >= 2 && w_[1] == "until") {
            step_.kind = K::WaitUntil;
            // The shortest good line has five words: wait, until, one word of condition, within
            // and the seconds. The size test comes first so that the index of the last but one
            // word can't wrap below zero.
            if (w_.size() < 5 || w_[w_.size() - 2] != "within")
                return "write it as: wait until [not] CONDITION within SECONDS";
            if (auto e = SecondsAt(w_.size() - 1, step_.seconds); !e.empty()) return e;
            return Condition(2, w_.size() - 2, step_.condition);
        }
        step_.kind = K::Wait;
        if (auto e = Count(2, "wait SECONDS, wait real SECONDS or wait until CONDITION within SECONDS");
            !e.empty())
            return e;
        return SecondsAt(1, step_.seconds);
    }
    if (verb == "during") {
        step_.kind = K::During;
        if (w_.size() < 4 || w_[2] != "expect") return "write it as: during SECONDS expect [not] CONDITION";
        if (auto e = SecondsAt(1, step_.seconds); !e.empty()) return e;
        return Condition(3, w_.size(), step_.condition);
    }
    if (verb == "clock") {
        // ClockAt stores a moment in count, while Clock stores a shift that may be negative; the
        // kind tells a reader of the step which one it holds.
        if (w_.size() == 3 && w_[1] == "at") {
            step_.kind = K::ClockAt;
            auto v = IsoMoment(w_[2]);
            if (!v) return "'" + w_[2] + "' is not a moment written 2027-01-02T23:59:59Z (UTC)";
            step_.count = *v;
            return "";
        }
        step_.kind = K::Clock;
        if (auto e = Count(2, "clock +25h (s, m, h or d) or clock at 2027-01-02T23:59:59Z"); !e.empty())
            return e;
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
    if (verb == "restart" || verb == "kill") {
        step_.kind = verb == "restart" ? K::Restart : K::Kill;
        return ClockAfter(1);
    }
    // Just the form with more words is taken here; "autopilot" alone goes on to the branch it
    // shares with background and foreground.
    if (verb == "autopilot" && w_.size() > 1) {
        step_.kind = K::AutopilotUntil;
        if (w_.size() < 5 || w_[1] != "until" || w_[w_.size() - 2] != "within")
            return "write it as: autopilot, or autopilot until [not] CONDITION within SECONDS";
        if (auto e = SecondsAt(w_.size() - 1, step_.seconds); !e.empty()) return e;
        return Condition(2, w_.size() - 2, step_.condition);
    }
    if (verb == "background" || verb == "foreground" || verb == "autopilot") {
        step_.kind = verb == "background"   ? K::Background
                     : verb == "foreground" ? K::Foreground
                                            : K::Autopilot;
        return Count(1, verb.c_str());
    }
    if (verb == "mark") {
        step_.kind = K::Mark;
        if (auto e = Count(2, "mark NAME"); !e.empty()) return e;
        step_.name = w_[1];
        return "";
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

bool IsBlockName(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

// These are the kinds whose branch in LineReader::Read fills the condition. A new kind with a
// condition must be added here too, or Finish won't check its mark.
bool HasCondition(ScenarioStep::Kind kind) {
    using K = ScenarioStep::Kind;
    return kind == K::Expect || kind == K::WaitUntil || kind == K::During || kind == K::AutopilotUntil;
}

// Reads the script's lines and those it includes into one list of steps, keeping blocks for `do`.
class Reader {
public:
    // Both arguments are kept as references, so they must outlive the Reader.
    Reader(ScenarioScript& script, const ScenarioScript::IncludeReader& readInclude)
        : script_(script), readInclude_(readInclude) {}

    void Read(const std::string& text, const std::string& source, int depth);
    void Finish();

private:
    std::string Where(const std::string& source, int line) const {
        const std::string& file = source.empty() ? script_.name : source;
        return (file.empty() ? "" : file + ":") + std::to_string(line);
    }
    void Error(const std::string& source, int line, const std::string& text, const std::string& what) {
        script_.errors.push_back(Printable(Where(source, line) + ": " + text + ": " + what));
    }
    // While a define is open its steps go to the block, so they are played where a `do` names it
    // and not where they are written.
    void Add(ScenarioStep step) {
        if (block_)
            block_->steps.push_back(std::move(step));
        else
            script_.steps.push_back(std::move(step));
    }
    // The lines that are not steps: include, define, end, do. True when the line was one of them.
    bool Structure(const std::vector<std::string>& w, const std::string& source, int line,
                   const std::string& text, int depth);

    // The source and line are those of the define, kept to report a block that is never closed.
    struct Block {
        std::string name, source;
        int line = 0;
        std::vector<ScenarioStep> steps;
    };
    ScenarioScript& script_;
    const ScenarioScript::IncludeReader& readInclude_;
    // Holds closed blocks only; one still being read stays in block_ until its end. The names are
    // shared by the script and its included files.
    std::map<std::string, std::vector<ScenarioStep>> blocks_;
    std::optional<Block> block_;
    std::vector<std::string> including_;  // the files being read, to refuse one that includes itself
};

// Returns true for a faulty structure line as well, since its error is already recorded and
// LineReader would add "unknown step" to it.
bool Reader::Structure(const std::vector<std::string>& w, const std::string& source, int line,
                       const std::string& text, int depth) {
    const std::string& verb = w[0];
    if (verb == "define") {
        // A refused define opens nothing: the lines after it go wherever steps went before, and
        // its end is matched against whatever block is open, if one is.
        if (w.size() != 2 || !IsBlockName(w[1]))
            Error(source, line, text,
                  "write it as: define NAME (letters, digits, - and _), then its lines, then end");
        else if (block_)
            Error(source, line, text,
                  "a block can't be defined inside another (" + block_->name + " is open)");
        else if (blocks_.count(w[1]))
            Error(source, line, text, "a block named " + w[1] + " is already defined");
        else
            block_ = Block{w[1], source, line, {}};
        return true;
    }
    if (verb == "end") {
        if (w.size() != 1)
            Error(source, line, text, "write it as: end");
        else if (!block_)
            Error(source, line, text, "end closes a define, and none is open");
        else {
            // Define has already refused a name in use, so nothing is overwritten here. A block
            // without lines is stored too, and playing it adds no steps.
            blocks_[block_->name] = std::move(block_->steps);
            block_.reset();
        }
        return true;
    }
    if (verb == "do") {
        if (w.size() != 2) {
            Error(source, line, text, "write it as: do NAME");
            return true;
        }
        // The open block isn't in the map yet, so a block can't contain itself and the expansion
        // always comes to an end.
        auto it = blocks_.find(w[1]);
        if (it == blocks_.end()) {
            Error(source, line, text,
                  block_ && block_->name == w[1] ? "a block can't play itself"
                                                 : "no block named " + w[1] + " is defined above");
            return true;
        }
        // Each step is copied, because the block may be played again. With a define open the
        // copies go to that block and not to the one being walked.
        for (ScenarioStep step : it->second) {
            // A step that already has a via keeps it. If block B contains "do A", playing B leaves
            // A's steps marked with the `do` inside B, and marks B's own steps with the outer one.
            if (step.via.empty()) step.via = "do " + w[1] + " at " + Where(source, line);
            Add(std::move(step));
        }
        return true;
    }
    if (verb == "include") {
        if (w.size() != 2) {
            Error(source, line, text, "write it as: include FILE (relative to this script)");
            return true;
        }
        if (!readInclude_) {
            Error(source, line, text, "this script is not read from a file, so it can include none");
            return true;
        }
        // The script itself is depth 0 and a file it includes is depth 1, so files are read down
        // to depth 8 and an include written at depth 8 is refused.
        if (depth >= kDeepestInclude) {
            Error(source, line, text,
                  "included files are nested deeper than " + std::to_string(kDeepestInclude));
            return true;
        }
        std::string shown, error;
        auto included = readInclude_(source, Unquoted(w[1]), &shown, &error);
        if (!included) {
            Error(source, line, text, error);
            return true;
        }
        // Compares the names the callback gave, so it must give a file the same name each time.
        // Only files still being read are listed: including one twice in a row passes this test,
        // though a define in it is then refused as a duplicate.
        for (const std::string& open : including_)
            if (open == shown) {
                Error(source, line, text, shown + " is already being read (a file can't include itself)");
                return true;
            }
        // The included steps land at this point of the list, or in the open block if the include
        // stands inside a define. Blocks defined there can be played after this line.
        Read(*included, shown, depth + 1);
        return true;
    }
    return false;
}

void Reader::Read(const std::string& text, const std::string& source, int depth) {
    including_.push_back(source);
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines are skipped, so the number matches the line in the file.
        ++number;
        const std::string line = Trim(WithoutComment(raw));
        if (line.empty()) continue;
        Split words = Words(line);
        if (!words.error.empty()) {
            Error(source, number, line, words.error);
            continue;
        }
        if (Structure(words.words, source, number, line, depth)) continue;
        // A fresh step for each line, so no field carries over from the line before.
        ScenarioStep step;
        step.line = number;
        step.source = source;
        step.text = Printable(line);
        if (std::string error = LineReader(words.words, step).Read(); !error.empty()) {
            Error(source, number, line, error);
            continue;
        }
        Add(std::move(step));
    }
    // Without this, the steps of the including file would go on into the block left open here. A
    // block opened by the including file has another source and stays open; at depth 0 the check
    // is left to Finish.
    if (block_ && block_->source == source && depth > 0) {
        Error(source, block_->line, "define " + block_->name, "the block has no end in its file");
        block_.reset();
    }
    including_.pop_back();
}

void Reader::Finish() {
    if (block_) {
        Error(block_->source, block_->line, "define " + block_->name, "the block has no end");
        block_.reset();
    }
    // A count since a mark needs that mark set before it.
    std::set<std::string> marks;
    // Runs over the expanded list, so the order is that of play: a mark set inside a block counts
    // from the `do` that plays it. Steps of a block that is never played are not in the list and
    // are not checked.
    for (const ScenarioStep& step : script_.steps) {
        if (step.kind == ScenarioStep::Kind::Mark) marks.insert(step.name);
        if (!HasCondition(step.kind) || step.condition.sinceMark.empty()) continue;
        if (!marks.count(step.condition.sinceMark))
            script_.errors.push_back(Printable(
                Where(step.source, step.line) + ": " + step.text + ": no mark " + step.condition.sinceMark +
                " is set before this step (write mark " + step.condition.sinceMark + " first)"));
    }
}

}  // namespace

// Doesn't signal a failure by itself: after errors the steps hold just the lines that were good,
// so check ok() before using them.
ScenarioScript ScenarioScript::Parse(const std::string& source, const std::string& name,
                                     const IncludeReader& readInclude) {
    ScenarioScript script;
    script.name = name;
    Reader reader(script, readInclude);
    reader.Read(source, "", 0);
    reader.Finish();
    // Said only when nothing else is wrong, as the other errors would explain the empty list. A
    // script of defines without a `do` ends here; no single line is at fault, so the line is given
    // as 0.
    if (script.errors.empty() && script.steps.empty())
        script.errors.push_back((name.empty() ? "" : name + ":") + "0: the script has no steps");
    return script;
}

// Unlike Reader::Where, this leaves out the script's own name.
std::string ScenarioScript::Where(const ScenarioStep& step) const {
    return (step.source.empty() ? "" : step.source + ":") + std::to_string(step.line);
}

// Written by hand beside the branches of LineReader::Read and Reader::Structure, so a change to a
// step's form has to be made here as well.
const char* ScenarioScript::Summary() {
    return "steps: start SCENE | prefs set KEY int|float|text VALUE | seed N | press TARGET [refused] |\n"
           "  hold TARGET S | drag TARGET DX DY S | drag X Y DX DY S | tap X Y | key NAME [S] | touches N |\n"
           "  wait S | wait real S | wait until [not] CONDITION within S | during S expect [not] CONDITION "
           "|\n"
           "  clock +25h | clock at 2027-01-02T23:59:59Z | network off|on | ads PROFILE | background |\n"
           "  foreground | restart [clock +N] | kill [clock +N] | autopilot |\n"
           "  autopilot until [not] CONDITION within S | mark NAME | expect [not] CONDITION | screenshot "
           "FILE\n"
           "  include FILE | define NAME ... end | do NAME\n"
           "conditions: shown|hidden|pressable|active TARGET | text TARGET \"...\" | value TARGET OP N |\n"
           "  colour TARGET #RRGGBB | pref KEY VALUE | scene NAME | camera NAME | plane altitude|speed|roll "
           "OP N |\n"
           "  sound NAME playing | log \"...\" [count N] [since mark NAME] |\n"
           "  event NAME [PARAMETER VALUE] [count N] [since mark NAME] | timescale X | quit\n"
           "targets: a scene path (Canvas/PausePanel), a visible text in quotes, or Type.field\n";
}
