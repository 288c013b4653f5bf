/*
 * Turns the words of a condition into a ScenarioCondition, or into a sentence saying what is wrong
 * with them. ReadScenarioCondition takes off a leading `not`, picks a branch by the first word,
 * checks the number of words and then reads them by position. Its helpers also report by text,
 * where empty means success, so their answer can be returned as it is. Fields are filled along the
 * way, so the condition is only complete when the returned text is empty.
 */
#include "app/ScenarioConditionReader.h"

#include "app/ScenarioWords.h"

using namespace ScenarioWords;

namespace {

// Written by hand for the error messages: a new condition needs its word here as well as a branch
// below.
constexpr const char* kConditions =
    "shown, hidden, pressable, active, text, value, colour, pref, scene, camera, plane, sound, log, event, "
    "timescale, quit";

// A missing word is passed to the parser as an empty one, so this never reads past the end. `out`
// is left alone unless a target was parsed.
std::string TargetAt(const std::vector<std::string>& w, size_t index, ScenarioTarget& out) {
    std::string error;
    auto target = ScenarioTarget::Parse(index < w.size() ? w[index] : "", &error);
    if (target) out = *target;
    return error;
}

std::optional<ScenarioCondition::Compare> CompareOf(const std::string& word) {
    using C = ScenarioCondition::Compare;
    // Both spellings give the same comparison; reports write it as "=".
    if (word == "=" || word == "==") return C::Equal;
    if (word == "!=") return C::NotEqual;
    if (word == "<") return C::Less;
    if (word == "<=") return C::LessOrEqual;
    if (word == ">") return C::Greater;
    if (word == ">=") return C::GreaterOrEqual;
    return std::nullopt;
}

// "OP NUMBER" at the end of a value or plane condition.
std::string Comparison(const std::vector<std::string>& w, size_t at, ScenarioCondition& c) {
    // Reads w[at] and w[at + 1] unchecked, so callers must check the number of words first. Both
    // do: they ask for four words and pass 2.
    auto compare = CompareOf(w[at]);
    if (!compare) return "'" + w[at] + "' is not a comparison (=, !=, <, <=, >, >=)";
    auto number = Number(w[at + 1]);
    if (!number) return "'" + w[at + 1] + "' is not a number";
    c.compare = *compare;
    c.number = *number;
    return "";
}

// Takes "[count N] [since mark NAME]" off the end of a log or event condition.
std::string Counting(std::vector<std::string>& w, ScenarioCondition& c) {
    // `since mark` is taken off first because it stands last, which brings `count` to the end.
    // `log "x" count 2 since mark A` has seven words, then four, then the two the caller expects.
    // The other order, `since mark A count 2`, is not recognised.
    if (w.size() >= 3 && w[w.size() - 3] == "since") {
        if (w[w.size() - 2] != "mark") return "write it as: since mark NAME";
        c.sinceMark = w.back();
        w.resize(w.size() - 3);
    }
    if (w.size() >= 2 && w[w.size() - 2] == "count") {
        auto n = Count(w.back());
        if (!n) return "the count must be a whole number from 0, got '" + w.back() + "'";
        c.count = *n;
        w.resize(w.size() - 2);
    }
    return "";
}

}  // namespace

const char* ScenarioCondition::CompareWord(Compare compare) {
    switch (compare) {
        case Compare::Equal:
            return "=";
        case Compare::NotEqual:
            return "!=";
        case Compare::Less:
            return "<";
        case Compare::LessOrEqual:
            return "<=";
        case Compare::Greater:
            return ">";
        case Compare::GreaterOrEqual:
            return ">=";
    }
    return "=";
}

std::string ReadScenarioCondition(const std::vector<std::string>& words, ScenarioCondition& c) {
    using K = ScenarioCondition::Kind;
    // A copy, since `not` and the counting words are removed from it.
    std::vector<std::string> w = words;
    // Only one `not` is taken; a second would be read as an unknown condition.
    if (!w.empty() && w.front() == "not") {
        c.negated = true;
        w.erase(w.begin());
    }
    if (w.empty()) return std::string("a condition is missing (") + kConditions + ")";
    const std::string what = w[0];
    // The wanted number includes the condition's own word, so `text TARGET "..."` is 3.
    auto args = [&](size_t want, const char* usage) {
        return w.size() == want ? std::string() : std::string("write it as: ") + usage;
    };
    if (what == "shown" || what == "hidden" || what == "pressable" || what == "active") {
        c.kind = what == "shown"    ? K::Shown
                 : what == "hidden" ? K::Hidden
                 : what == "active" ? K::Active
                                    : K::Pressable;
        if (auto e = args(2, (what + " TARGET").c_str()); !e.empty()) return e;
        return TargetAt(w, 1, c.target);
    }
    if (what == "text") {
        c.kind = K::Text;
        if (auto e = args(3, "text TARGET \"...\""); !e.empty()) return e;
        if (!Quoted(w[2])) return "the expected text goes in quotes";
        c.value = Unquoted(w[2]);
        return TargetAt(w, 1, c.target);
    }
    if (what == "value") {
        c.kind = K::Value;
        if (auto e = args(4, "value TARGET OP NUMBER (OP: =, !=, <, <=, >, >=)"); !e.empty()) return e;
        // Read before the target, so when both are wrong the comparison is the one reported.
        if (auto e = Comparison(w, 2, c); !e.empty()) return e;
        return TargetAt(w, 1, c.target);
    }
    if (what == "colour") {
        c.kind = K::Colour;
        if (auto e = args(3, "colour TARGET #RRGGBB"); !e.empty()) return e;
        const std::string& hex = w[2];
        // After this check std::stoi can't fail: there are exactly six hex digits, and the
        // largest, FFFFFF, is 16777215 and fits an int.
        if (hex.size() != 7 || hex[0] != '#' ||
            hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
            return "'" + hex + "' is not a colour written #RRGGBB";
        c.colour = std::stoi(hex.substr(1), nullptr, 16);
        return TargetAt(w, 1, c.target);
    }
    if (what == "plane") {
        c.kind = K::Plane;
        if (auto e = args(4, "plane altitude|speed|roll OP NUMBER"); !e.empty()) return e;
        // The check matters later too, because the evaluation treats any other name as roll.
        if (w[1] != "altitude" && w[1] != "speed" && w[1] != "roll")
            return "the plane's altitude, speed or roll, not '" + w[1] + "'";
        c.name = w[1];
        return Comparison(w, 2, c);
    }
    if (what == "camera") {
        c.kind = K::Camera;
        if (auto e = args(2, "camera NAME"); !e.empty()) return e;
        c.name = Unquoted(w[1]);
        return "";
    }
    if (what == "sound") {
        c.kind = K::Sound;
        if (w.size() != 3 || w[2] != "playing") return "write it as: sound NAME playing";
        c.name = Unquoted(w[1]);
        return "";
    }
    if (what == "pref") {
        c.kind = K::Pref;
        if (auto e = args(3, "pref KEY VALUE"); !e.empty()) return e;
        c.name = w[1];
        c.value = Unquoted(w[2]);
        return "";
    }
    if (what == "scene") {
        c.kind = K::Scene;
        if (auto e = args(2, "scene NAME"); !e.empty()) return e;
        c.name = Unquoted(w[1]);
        return "";
    }
    if (what == "log") {
        c.kind = K::Log;
        // Has to come before the size check, which counts only the words left after `count` and
        // `since mark` are gone.
        if (auto e = Counting(w, c); !e.empty()) return e;
        if (w.size() != 2 || !Quoted(w[1]))
            return "write it as: log \"text the log shows\" [count N] [since mark NAME]";
        c.value = Unquoted(w[1]);
        return "";
    }
    if (what == "event") {
        c.kind = K::Event;
        if (auto e = Counting(w, c); !e.empty()) return e;
        // Two words are the event alone, four add a parameter and its value. Three would be a
        // parameter without a value.
        if (w.size() != 2 && w.size() != 4)
            return "write it as: event NAME [PARAMETER VALUE] [count N] [since mark NAME]";
        c.name = Unquoted(w[1]);
        if (w.size() == 4) {
            c.parameter = Unquoted(w[2]);
            c.value = Unquoted(w[3]);
        }
        return "";
    }
    if (what == "quit") {
        c.kind = K::Quit;
        // No more words are allowed, so the check's answer is already the result.
        return args(1, "quit");
    }
    if (what == "timescale") {
        c.kind = K::TimeScale;
        if (auto e = args(2, "timescale X"); !e.empty()) return e;
        auto v = Number(w[1]);
        if (!v) return "timescale needs a number, got '" + w[1] + "'";
        c.number = *v;
        return "";
    }
    return "unknown condition '" + what + "' (" + kConditions + ")";
}
