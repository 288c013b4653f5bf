/*
 * Answers one question about the running game by parsing it as a scenario script of a single step.
 * An "expect" is evaluated at once; a "press" is resolved to an object and then to a point, but
 * nothing is pressed. The reply holds either an error, the check's result, the reason a press
 * can't be made, or the point with the screen size.
 */
#include "app/WebProbe.h"

#include <nlohmann/json.hpp>

#include "app/ScenarioCheck.h"
#include "app/ScenarioScript.h"
#include "app/ScenarioWorld.h"
#include "engine/core/Log.h"
#include "engine/ui/InputSystem.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

WebProbe::WebProbe(Runtime& runtime) : runtime_(runtime), log_(std::make_unique<LogCapture>()) {}

// Defined here because the header only declares LogCapture, and destroying the unique_ptr needs
// the full type.
WebProbe::~WebProbe() = default;

std::string WebProbe::Answer(const std::string& request) const {
    nlohmann::json out;
    const ScenarioScript script = ScenarioScript::Parse(request);
    const bool one = script.ok() && script.steps.size() == 1;
    // Wait merely fills in when there is not exactly one step; steps[0] must not be read then, and
    // the test below refuses the request.
    const ScenarioStep::Kind kind = one ? script.steps[0].kind : ScenarioStep::Kind::Wait;
    if (!one || (kind != ScenarioStep::Kind::Expect && kind != ScenarioStep::Kind::Press)) {
        out["error"] = script.ok() ? "ask \"expect CONDITION\" or \"press TARGET\", got '" + request + "'"
                                   : script.errors.front();
        return out.dump();
    }
    const ScenarioStep& step = script.steps[0];
    ScenarioWorld world(runtime_);
    if (kind == ScenarioStep::Kind::Expect) {
        const ScenarioCheck check = ScenarioCheck::Evaluate(step.condition, runtime_, world, *log_);
        out["held"] = check.held;
        out["seen"] = check.seen;
        return out.dump();
    }
    const ScenarioWorld::Found found = world.Resolve(step.target);
    if (!found.object) {
        out["why"] = found.why;
        return out.dump();
    }
    const ScenarioWorld::PressPoint where = world.WhereToPress(*found.object);
    if (!where.point) {
        out["why"] = where.why;
        return out.dump();
    }
    const glm::vec2 screen = InputSystem::Current().screenSize();
    out["x"] = where.point->x;
    // On a screen 720 high, a point at y 200 from the bottom is sent as 520.
    out["y"] = screen.y - where.point->y;  // the page counts from the top
    out["width"] = screen.x;
    out["height"] = screen.y;
    return out.dump();
}

namespace {
std::unique_ptr<WebProbe>& Installed() {
    static std::unique_ptr<WebProbe> probe;
    return probe;
}
}  // namespace

void WebProbe::Install(Runtime& runtime) {
    // A second install replaces the earlier probe along with its log capture.
    Installed() = std::make_unique<WebProbe>(runtime);
}

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* hangar24_probe(const char* request) {
    // Static so that the returned pointer outlives the call; the next call overwrites the text it
    // points to.
    static std::string answer;
    answer =
        Installed() ? Installed()->Answer(request ? request : "") : R"({"error":"the game has not started"})";
    return answer.c_str();
}
#endif
