/*
 * Tests one scenario condition against the running game and describes the outcome. Evaluate looks
 * at the state as it is at the moment of the call and doesn't wait; depending on the kind it asks
 * the scenario world, settings, log, analytics events, time scale or application. Besides the
 * verdict, it fills in what was expected and what was seen, so that a failure can be explained in
 * words.
 */
#include "app/ScenarioCheck.h"

#include <cmath>
#include <sstream>
#include <variant>

#include "app/ScenarioWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/services/SandboxAnalytics.h"
#include "engine/services/Services.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"

namespace {

std::string Quote(const std::string& s) {
    return "\"" + s + "\"";
}

std::string ParameterText(const AnalyticsParameter& p) {
    if (const auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (const auto* i = std::get_if<int64_t>(&p.value)) return std::to_string(*i);
    // A double is written with the stream's default six significant digits, so 0.123456789 becomes
    // 0.123457. Evaluate therefore also compares through SameNumber.
    std::ostringstream out;
    out << std::get<double>(p.value);
    return out.str();
}

// Both texts must be numbers to their last character, which is why the parsed lengths are
// compared. The tolerance is 0.0001 for values up to 1 and grows with b beyond that: against 1000
// a difference of 0.1 still passes. "12" equals "12.0".
bool SameNumber(const std::string& a, const std::string& b) {
    try {
        size_t ua = 0, ub = 0;
        double x = std::stod(a, &ua), y = std::stod(b, &ub);
        return ua == a.size() && ub == b.size() && std::abs(x - y) <= 1e-4 * std::max(1.0, std::abs(y));
    } catch (...) {
        return false;
    }
}

std::string Shown(GameObject* o) {
    return o->activeInHierarchy() ? "shown" : "hidden";
}

}  // namespace

ScenarioCheck ScenarioCheck::Evaluate(const ScenarioCondition& c, Runtime& runtime,
                                      const ScenarioWorld& world, const LogCapture& log) {
    using K = ScenarioCondition::Kind;
    // Several cases break early without setting held, so its initial value must mean "not held".
    ScenarioCheck r;
    switch (c.kind) {
        case K::Shown:
        case K::Hidden: {
            const bool wantShown = c.kind == K::Shown;
            r.expected = c.target.ToString() + (wantShown ? " shown" : " hidden");
            ScenarioWorld::Found found = world.Resolve(c.target);
            if (!found.object) {
                // An object that can't be resolved counts as hidden: Hidden holds and Shown fails,
                // with the reason given in seen.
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
            // The object's own text wins; a child's is used only when it has none, as with a
            // button whose label is a child.
            if (!text) text = found.object->GetComponentInChildren<Text>(true);
            if (!text) {
                r.seen = ScenarioWorld::PathOf(found.object) + " has no text";
                break;
            }
            // The match is exact, including case and spaces. Whether the text is visible doesn't
            // affect the verdict; it is only reported in seen.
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
            // Numeric settings may also match by value, so a stored 0.5 satisfies "0.50". A text
            // setting must match character for character.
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
            r.expected = "a log line with " + Quote(c.value);
            int lines = 0;
            // The loop runs on after a match, so seen ends up with the latest matching line, and
            // the count covers the whole log if none matches.
            for (const LogLine& line : log.Lines()) {
                ++lines;
                if (line.text.find(c.value) != std::string::npos) {
                    r.held = true;
                    r.seen = "[" + line.channel + "] " + line.text;
                }
            }
            if (!r.held) r.seen = "none of the " + std::to_string(lines) + " lines logged so far has it";
            break;
        }
        case K::Event: {
            r.expected = "the analytics event " + c.name +
                         (c.parameter.empty() ? "" : " with " + c.parameter + " = " + c.value);
            int named = 0;
            std::string last;
            // One matching event is enough, but seen describes the last event of that name, which
            // may be a different one. With level = 1 and then level = 2 logged, a condition
            // wanting 1 holds while seen shows level = 2.
            for (const AnalyticsEvent& e : Services::Current().sandboxAnalytics().Events()) {
                if (e.name != c.name) continue;
                ++named;
                last.clear();
                for (const AnalyticsParameter& p : e.parameters) {
                    last += (last.empty() ? "" : ", ") + p.name + " = " + ParameterText(p);
                    if (p.name == c.parameter &&
                        (ParameterText(p) == c.value || SameNumber(ParameterText(p), c.value)))
                        r.held = true;
                }
                // With no parameter asked for, the event's name alone satisfies the condition.
                if (c.parameter.empty()) r.held = true;
            }
            r.seen = named == 0 ? "no " + c.name + " event was logged"
                                : std::to_string(named) + " " + c.name + " events, the last with " +
                                      (last.empty() ? "no parameters" : last);
            break;
        }
        case K::TimeScale: {
            std::ostringstream want, got;
            want << c.number;
            got << Time::timeScale;
            r.expected = "the time scale " + want.str();
            // Compared with a small tolerance, since an exact test could fail on rounding alone.
            r.held = std::abs(Time::timeScale - c.number) < 1e-4;
            r.seen = "the time scale " + got.str();
            break;
        }
        case K::Quit:
            r.expected = "the game asked to quit";
            r.held = Application::IsQuitRequested();
            r.seen = r.held ? r.expected : "the game still running";
            break;
    }
    return r;
}
