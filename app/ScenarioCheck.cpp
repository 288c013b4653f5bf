/*
 * Judges one scenario condition against the running game and puts into words what was expected and
 * what was seen. Evaluate switches on the condition's kind: kinds with a target find their object
 * through the ScenarioWorld, the others read the runtime, stored prefs, captured log, analytics,
 * clock, live camera, plane or audio sources. The helpers before it format values, compare numbers
 * with a margin and apply the rule for counts. Negation comes last, after the switch, so each case
 * judges the condition as if `not` had not been written.
 */
#include "app/ScenarioCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <variant>

#include "app/ScenarioHistory.h"
#include "app/ScenarioWorld.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/flight/FlightController.h"
#include "engine/platform/Application.h"
#include "engine/rig/CameraBrain.h"
#include "engine/rig/RigCamera.h"
#include "engine/services/SandboxAnalytics.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollBar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace {

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

// Tries text, then a 64-bit integer, and takes a double for what remains; std::get would throw on
// any other alternative. The stream keeps six significant digits, so 0.1234567 reads 0.123457.
std::string ParameterText(const AnalyticsParameter& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (const auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
    std::ostringstream out;
    out << std::get<double>(p.value);
    return out.str();
}

// Both texts must be numbers to their last character. std::stod stops at the first character it
// can't use, so the end positions are held against the lengths: "3" and "3.0" are the same, "3"
// and "3x" are not.
bool SameNumber(const std::string& a, const std::string& b) {
    try {
        size_t ua = 0, ub = 0;
        double x = std::stod(a, &ua), y = std::stod(b, &ub);
        // The margin is 1e-4 of b's size but never under 1e-4: 2 for 20000, 0.0001 for 0.5.
        return ua == a.size() && ub == b.size() && std::abs(x - y) <= 1e-4 * std::max(1.0, std::abs(y));
    } catch (...) {
        // std::stod throws on text that doesn't start with a number, the empty text included, and
        // on one out of a double's range. Such a pair is simply not the same number, which leaves
        // the callers with their exact text comparison.
        return false;
    }
}

std::string Shown(GameObject* o) {
    return o->activeInHierarchy() ? "shown" : "hidden";
}

// Six significant digits without trailing zeros: 0.5 stays "0.5", 1234567 becomes "1.23457e+06".
// This is for reports only; comparisons use the full value.
std::string Number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Equality within the margin is settled first and the ordered comparisons follow it, so two values
// are never both equal and less. With 99.995 seen and 100 wanted the margin is 0.01: Equal,
// LessOrEqual and GreaterOrEqual hold, Less and Greater don't.
bool Compared(double seen, ScenarioCondition::Compare compare, double wanted) {
    using C = ScenarioCondition::Compare;
    const bool same = std::abs(seen - wanted) <= 1e-4 * std::max(1.0, std::abs(wanted));
    switch (compare) {
        case C::Equal:
            return same;
        case C::NotEqual:
            return !same;
        case C::Less:
            return seen < wanted && !same;
        case C::LessOrEqual:
            return seen <= wanted || same;
        case C::Greater:
            return seen > wanted && !same;
        case C::GreaterOrEqual:
            return seen >= wanted || same;
    }
    // Each enumerator returns above, so only a value outside the enum gets here.
    return false;
}

std::string Hex(int rgb) {
    // Exactly room for '#', six digits and the closing zero. The mask below keeps the number to
    // six digits, and the padding keeps leading zeros: 0x00FF0A gives "#00FF0A".
    char out[8];
    std::snprintf(out, sizeof out, "#%06X", rgb & 0xffffff);
    return out;
}

// "exactly 2 ... since mark X" / "a ...", as a condition with a count reads.
std::string Counted(const ScenarioCondition& c, const std::string& what) {
    std::string out = c.count < 0 ? what : "exactly " + std::to_string(c.count) + " x " + what;
    if (!c.sinceMark.empty()) out += " since mark " + c.sinceMark;
    return out;
}

// A negative count asks for at least one find. From 0 up the number must match exactly, so a count
// of 0 holds only when nothing was found.
bool CountHolds(const ScenarioCondition& c, long long found) {
    return c.count < 0 ? found > 0 : found == c.count;
}

// The value a slider, a scroll bar or a fill image shows, on the object or below it.
std::optional<double> ValueOf(const GameObject& object, std::string* what) {
    // The order decides which value is reported when there are several: the object's own slider,
    // scroll bar and fill come before anything below it. Below it only sliders and scroll bars are
    // looked for, not fill images. *what is set only when a value is returned.
    if (const auto* slider = object.GetComponent<Slider>()) {
        *what = "slider";
        return slider->value();
    }
    if (const auto* bar = object.GetComponent<ScrollBar>()) {
        *what = "scroll bar";
        return bar->value();
    }
    // An image without a fill method has no value to show, so the search goes on to the children
    // instead of stopping here.
    if (const auto* image = object.GetComponent<UiImage>(); image && image->fillMethod != FillMethod::None) {
        *what = "fill";
        return image->fillAmount();
    }
    if (const auto* slider = object.GetComponentInChildren<Slider>(true)) {
        *what = "slider";
        return slider->value();
    }
    if (const auto* bar = object.GetComponentInChildren<ScrollBar>(true)) {
        *what = "scroll bar";
        return bar->value();
    }
    return std::nullopt;
}

// The player's plane: the flight controller of the object tagged "Player", else the first one flying.
const FlightController* PlayerPlane(Runtime& runtime) {
    // A tagged object without a flight controller is passed over, not taken as the answer. The
    // result can still be null when nothing flies, which the caller has to check.
    for (GameObject* o : runtime.FindGameObjectsWithTag("Player"))
        if (const auto* flight = o->GetComponent<FlightController>()) return flight;
    return runtime.FindObjectOfType<FlightController>();
}

}  // namespace

// Each case writes `expected` before it looks anything up, so a report is complete even when the
// case leaves early because the object, value or camera isn't there.
ScenarioCheck ScenarioCheck::Evaluate(const ScenarioCondition& c, Runtime& runtime,
                                      const ScenarioWorld& world, const LogCapture& log,
                                      const ScenarioHistory* history) {
    // The name is checked with count() first because at() throws on a missing key. With no
    // history, no mark name or no such mark, the zeros of a fresh Mark make counting start at the
    // first line and event.
    const ScenarioHistory::Mark from = history && !c.sinceMark.empty() && history->marks.count(c.sinceMark)
                                           ? history->marks.at(c.sinceMark)
                                           : ScenarioHistory::Mark{};
    using K = ScenarioCondition::Kind;
    // `held` starts false, so a case that leaves early need only say in `seen` what was missing.
    ScenarioCheck r;
    switch (c.kind) {
        case K::Shown:
        case K::Hidden: {
            const bool wantShown = c.kind == K::Shown;
            r.expected = c.target.ToString() + (wantShown ? " shown" : " hidden");
            ScenarioWorld::Found found = world.Resolve(c.target);
            if (!found.object) {
                // An object that can't be found counts as hidden: `hidden` holds and `shown`
                // fails, with the reason for the failed lookup as what was seen.
                r.held = !wantShown;
                r.seen = found.why;
                break;
            }
            r.held = found.object->activeInHierarchy() == wantShown;
            r.seen = found.object->activeInHierarchy() ? ScenarioWorld::PathOf(found.object) + " is shown"
                                                       : ScenarioWorld::WhyHidden(*found.object);
            break;
        }
        case K::Pressable: {
            r.expected = c.target.ToString() + " shown and pressable";
            ScenarioWorld::Found found = world.Resolve(c.target);
            if (!found.object) {
                r.seen = found.why;
                break;
            }
            ScenarioWorld::PressPoint where = world.WhereToPress(*found.object);
            // The world gives either a point to press or a reason why there is none; having a
            // point is the whole test.
            r.held = where.point.has_value();
            r.seen = r.held ? ScenarioWorld::PathOf(found.object) + " is pressable" : where.why;
            break;
        }
        case K::Text: {
            r.expected = c.target.ToString() + " reads " + Quote(c.value);
            ScenarioWorld::Found found = world.Resolve(c.target);
            if (!found.object) {
                r.seen = found.why;
                break;
            }
            const Text* text = found.object->GetComponent<Text>();
            // The object's own text wins; otherwise a text below it is used, so a target can name
            // a button whose label is a child. The report then gives the path of the label, not of
            // the target.
            if (!text) text = found.object->GetComponentInChildren<Text>(true);
            if (!text) {
                r.seen = ScenarioWorld::PathOf(found.object) + " has no text";
                break;
            }
            // The text must match character for character. Being hidden doesn't fail the
            // condition; the report just mentions it.
            r.held = text->text == c.value;
            r.seen = ScenarioWorld::PathOf(text->gameObject()) + " reads " + Quote(text->text) + " and is " +
                     Shown(text->gameObject());
            break;
        }
        case K::Pref: {
            r.expected = "the stored " + c.name + " is " + c.value;
            auto value = Prefs::Find(c.name);
            if (!value) {
                r.seen = "no " + c.name + " is stored";
                break;
            }
            const std::string stored = FormatPrefsValue(*value);
            // Equal text is enough for each kind of pref. Numbers may also be spelled differently,
            // so a stored number written 1 meets 1.0, while a pref stored as text "1" does not.
            r.held = stored == c.value || (KindOf(*value) != PrefsKind::Text && SameNumber(stored, c.value));
            r.seen = "the stored " + c.name + " is " + stored + " (" + PrefsKindName(KindOf(*value)) + ")";
            break;
        }
        case K::Scene:
            r.expected = "the scene " + c.name;
            r.held = runtime.activeScene() == c.name;
            r.seen = "the scene " + (runtime.activeScene().empty() ? "(none yet)" : runtime.activeScene());
            break;
        case K::Log: {
            r.expected = Counted(c, "a log line with " + Quote(c.value));
            const std::vector<LogLine> lines = log.Lines();
            long long found = 0;
            std::string last;
            // The mark holds how many lines came before it, which is also the index of the first
            // line after it: with 40 lines at the mark, the search starts at lines[40]. The text
            // may stand anywhere in a line, and case matters.
            for (size_t i = from.logLines; i < lines.size(); ++i)
                if (lines[i].text.find(c.value) != std::string::npos) {
                    ++found;
                    last = "[" + lines[i].channel + "] " + lines[i].text;
                }
            r.held = CountHolds(c, found);
            // The sizes are unsigned, so the smaller one is subtracted: a mark of 50 against 45
            // lines gives 0 looked at, not a huge number.
            const size_t looked = lines.size() - std::min(lines.size(), from.logLines);
            if (found == 0)
                r.seen = "none of the " + std::to_string(looked) + " lines logged" +
                         (c.sinceMark.empty() ? " so far" : " since the mark") + " has it";
            else if (c.count < 0)
                r.seen = last;
            else
                r.seen = std::to_string(found) + " lines have it, the last " + last;
            break;
        }
        case K::Event: {
            r.expected =
                Counted(c, "the analytics event " + c.name +
                               (c.parameter.empty() ? "" : " with " + c.parameter + " = " + c.value));
            // Events of earlier runs go first because a mark's event number counts over the whole
            // scenario, restarts included. With 30 earlier events and a mark at 34, counting
            // starts at the fifth event of the current run.
            std::vector<AnalyticsEvent> events =
                history ? history->earlierEvents : std::vector<AnalyticsEvent>{};
            for (AnalyticsEvent& e : Services::Current().sandboxAnalytics().Events())
                events.push_back(std::move(e));
            int named = 0;
            long long found = 0;
            std::string last;
            for (size_t i = from.events; i < events.size(); ++i) {
                const AnalyticsEvent& e = events[i];
                if (e.name != c.name) continue;
                ++named;
                // Emptied for each event of this name, so the report lists the parameters of the
                // last one logged, whether it matched or not.
                last.clear();
                // With no parameter asked for, the name alone makes a match.
                bool matches = c.parameter.empty();
                for (const AnalyticsParameter& p : e.parameters) {
                    last += (last.empty() ? "" : ", ") + p.name + " = " + ParameterText(p);
                    // Either the same text or the same number will do, so a logged 3 meets an
                    // expected 3.0.
                    if (p.name == c.parameter &&
                        (ParameterText(p) == c.value || SameNumber(ParameterText(p), c.value)))
                        matches = true;
                }
                if (matches) ++found;
            }
            // Only matching events decide. `named` counts those with the right name and serves the
            // report, where it tells an event that never came from one that came with other
            // values.
            r.held = CountHolds(c, found);
            const std::string since = c.sinceMark.empty() ? "" : " since the mark";
            r.seen = named == 0 ? "no " + c.name + " event was logged" + since
                                : std::to_string(named) + " " + c.name + " events" + since +
                                      (c.parameter.empty() || c.count < 0
                                           ? ""
                                           : " (" + std::to_string(found) + " with " + c.parameter + " = " +
                                                 c.value + ")") +
                                      ", the last with " + (last.empty() ? "no parameters" : last);
            break;
        }
        case K::TimeScale: {
            std::ostringstream want, got;
            want << c.number;
            got << Time::timeScale;
            r.expected = "the time scale " + want.str();
            // A fixed margin that doesn't grow with the value: 0.50005 passes for 0.5, 0.5002
            // doesn't.
            r.held = std::abs(Time::timeScale - c.number) < 1e-4;
            r.seen = "the time scale " + got.str();
            break;
        }
        case K::Quit:
            r.expected = "the game asked to quit";
            r.held = Application::IsQuitRequested();
            // `expected` has no "not: " in front yet, so it can be reused as what was seen.
            r.seen = r.held ? r.expected : "the game still running";
            break;
        case K::Active: {
            r.expected = c.target.ToString() + " active (its own flag)";
            ScenarioWorld::Found found = world.Resolve(c.target);
            if (!found.object) {
                r.seen = found.why;
                break;
            }
            // The object's own flag can be set while a parent keeps it from being shown, so the
            // report gives both states.
            r.held = found.object->activeSelf();
            r.seen = ScenarioWorld::PathOf(found.object) + (r.held ? " is active" : " is not active") +
                     " and " + Shown(found.object);
            break;
        }
        case K::Value: {
            r.expected = c.target.ToString() + " at a value " + ScenarioCondition::CompareWord(c.compare) +
                         " " + Number(c.number);
            ScenarioWorld::Found found = world.Resolve(c.target);
            if (!found.object) {
                r.seen = found.why;
                break;
            }
            std::string what;
            const auto value = ValueOf(*found.object, &what);
            // An object with no value fails each comparison, `!=` included, instead of being read
            // as 0.
            if (!value) {
                r.seen =
                    ScenarioWorld::PathOf(found.object) + " shows no value (no slider, scroll bar or fill)";
                break;
            }
            r.held = Compared(*value, c.compare, c.number);
            r.seen =
                "the " + what + " of " + ScenarioWorld::PathOf(found.object) + " is at " + Number(*value);
            break;
        }
        case K::Colour: {
            r.expected = c.target.ToString() + " coloured " + Hex(c.colour);
            ScenarioWorld::Found found = world.Resolve(c.target);
            if (!found.object) {
                r.seen = found.why;
                break;
            }
            // On the object itself any Graphic counts; below it only a UiImage does, so a child
            // that is just a text never gives the colour.
            const Graphic* graphic = found.object->GetComponent<Graphic>();
            if (!graphic) graphic = found.object->GetComponentInChildren<UiImage>(true);
            if (!graphic) {
                r.seen = ScenarioWorld::PathOf(found.object) + " draws nothing coloured";
                break;
            }
            auto channel = [&](int i) {
                // Clamped first, so a channel outside 0 to 1 can't spill into its neighbour when
                // packed. Rounding goes to the nearest step: 0.5 * 255 = 127.5 becomes 128.
                return static_cast<int>(std::lround(std::clamp(graphic->color[i], 0.0f, 1.0f) * 255.0f));
            };
            // Packed as 0xRRGGBB like the wanted colour, so the same shifts take both apart. Alpha
            // is left out.
            const int seen = channel(0) << 16 | channel(1) << 8 | channel(2);
            // Within one step per channel: colours written in the data as fractions round either way.
            r.held = true;
            // Channels are compared one by one, because one step of red is 65536 in the packed
            // number. If 0x80 is wanted, 0x7F passes and 0x7E fails.
            for (int shift : {16, 8, 0})
                r.held = r.held && std::abs(((seen >> shift) & 0xff) - ((c.colour >> shift) & 0xff)) <= 1;
            r.seen = ScenarioWorld::PathOf(graphic->gameObject()) + " is coloured " + Hex(seen);
            break;
        }
        case K::Camera: {
            r.expected = "the live camera " + c.name;
            CameraBrain* brain = CameraBrain::Current();
            RigCamera* live = brain ? brain->liveCamera() : nullptr;
            // Without a brain, or with one that has no live camera, the rig camera of highest
            // priority stands in.
            if (!live) live = CameraBrain::HighestPriority();
            if (!live) {
                r.seen = "no rig camera is live";
                break;
            }
            const std::string path = ScenarioWorld::PathOf(live->gameObject());
            // Accepts the object's name, its whole path or the end of its path. The slash makes
            // the end begin at a whole name: "Rig/Chase" meets "World/Rig/Chase", "hase" doesn't.
            r.held = live->gameObject()->name == c.name || path == c.name || path.ends_with("/" + c.name);
            r.seen = "the live camera is " + path;
            break;
        }
        case K::Plane: {
            r.expected = "the plane's " + c.name + " " + ScenarioCondition::CompareWord(c.compare) + " " +
                         Number(c.number);
            const FlightController* plane = PlayerPlane(runtime);
            if (!plane) {
                r.seen = "no plane is flying";
                break;
            }
            // Anything but altitude and speed is read as roll; the condition reader lets only
            // these three names through.
            const double value = c.name == "altitude" ? plane->altitude()
                                 : c.name == "speed"  ? plane->forwardSpeed()
                                                      : plane->rollAngle();
            r.held = Compared(value, c.compare, c.number);
            r.seen = "the plane's " + c.name + " is " + Number(value) +
                     (c.name == "roll"    ? " degrees"
                      : c.name == "speed" ? " m/s"
                                          : " m");
            break;
        }
        case K::Sound: {
            r.expected = "the sound " + c.name + " playing";
            std::vector<std::string> playing;
            for (const AudioSource* source : runtime.FindObjectsOfType<AudioSource>()) {
                // A source without a clip has no name to compare, and the lines below use the clip
                // unchecked.
                if (!source->isPlaying() || !source->clip()) continue;
                // The loop goes on after a match so that the report names all the sounds playing.
                if (source->clip()->name() == c.name) r.held = true;
                // A clip played by several sources at once is listed once, in the order first met.
                if (std::find(playing.begin(), playing.end(), source->clip()->name()) == playing.end())
                    playing.push_back(source->clip()->name());
            }
            std::string list;
            for (const std::string& name : playing)
                list += (list.empty() ? "" : ", ") + name;
            r.seen = playing.empty() ? "no sound is playing" : "playing: " + list;
            break;
        }
    }
    if (c.negated) {
        // This also flips the early exits: `not text TARGET "..."` holds when the target isn't
        // found. `seen` stays as it is, since it describes the game and not the verdict.
        r.held = !r.held;
        r.expected = "not: " + r.expected;
    }
    return r;
}
