/*
 * Finds the objects a scenario step names in the live scene, works out whether and where a finger
 * could press them, and words whatever stands in the way. Resolve turns a target into an object;
 * WhereToPress takes that object to the control that would handle the press, then tests the
 * control's centre against the ads and the raycast. Nothing is cached: each query walks the
 * runtime's tree again, so an answer holds for the moment it is asked. Failures come back as text
 * in `why`, beside a null object or an empty point.
 */
#include "app/ScenarioWorld.h"

#include <algorithm>
#include <functional>
#include <typeinfo>

#include "app/PlayerInput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneRefs.h"
#include "engine/services/SandboxAdDisplay.h"
#include "engine/services/Services.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/InputSystem.h"
#include "engine/ui/SandboxAdOverlay.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace {

// The banner or medium rectangle the sandbox draws over a screen point (pixels from the bottom left),
// named as a player would see it; empty when none does. A press there is an ad click.
std::string AdOver(glm::vec2 point) {
    const glm::vec2 screen = InputSystem::Current().screenSize();
    // The banner rectangles are measured from the top of the screen while points count from the
    // bottom, so y is flipped: on a screen 720 high, a point at y 700 is 20 from the top.
    const glm::vec2 fromTop{point.x, screen.y - point.y};
    for (const SandboxBannerSlot& slot : Services::AdDisplay().Banners()) {
        if (!SandboxAdOverlay::BannerRect(slot.position, slot.size, glm::ivec2(screen)).Contains(fromTop))
            continue;
        const bool mrec = slot.size == AdSize::MediumRectangle();
        return std::string("the ") + AdPositionName(slot.position) +
               (mrec ? " medium rectangle" : " banner") + " ad " + slot.adUnitId;
    }
    return {};
}

// Splits at each slash and drops a leading one; the caller must note the anchor itself. "/A/B"
// starts at 1, yields "A", then "B", and stops once start passes the length. The path must not be
// empty, since its first character is read.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> names;
    size_t start = path.front() == '/' ? 1 : 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        if (slash == std::string::npos) slash = path.size();
        names.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return names;
}

// Whether the object's own name and those of its ancestors end with these names.
bool PathEndsWith(const GameObject* object, const std::vector<std::string>& names, bool anchored) {
    // Names are compared from the last one upwards, in step with the parents. Once all have
    // matched, object is the parent of the one that matched the first name, so an anchored path
    // needs it to be null: the first name must be a root. "B/C" matches A/B/C, but "/B/C" does
    // not.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!object || object->name != *it) return false;
        object = object->parent();
    }
    return !anchored || object == nullptr;
}

// Candidates come in hierarchy order, so a tie goes to the earliest shown object, or to the
// earliest hidden one when none is shown. An empty list gives null.
GameObject* Best(const std::vector<GameObject*>& candidates) {
    for (GameObject* o : candidates)
        if (o->activeInHierarchy()) return o;
    return candidates.empty() ? nullptr : candidates.front();
}

bool HasPressHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->IsAlive() && (dynamic_cast<const IPointerClickHandler*>(c.get()) ||
                             dynamic_cast<const IPointerDownHandler*>(c.get())))
            return true;
    return false;
}

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// Lists a parent before its children and finishes one branch before the next. The "first" match
// elsewhere in this class means first in this order.
std::vector<GameObject*> ScenarioWorld::AllObjects() const {
    std::vector<GameObject*> out;
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        out.push_back(o);
        for (GameObject* child : o->Children())
            walk(child);
    };
    for (GameObject* root : runtime_.Roots())
        if (root->IsAlive()) walk(root);
    return out;
}

ScenarioWorld::Found ScenarioWorld::Resolve(const ScenarioTarget& target) const {
    Found found;
    std::vector<GameObject*> matches;
    switch (target.kind) {
        case ScenarioTarget::Kind::Path: {
            const bool anchored = target.path.front() == '/';
            const std::vector<std::string> names = SplitPath(target.path);
            for (GameObject* o : AllObjects())
                if (PathEndsWith(o, names, anchored)) matches.push_back(o);
            if (matches.empty()) found.why = "no object of the scene is at the path " + target.path;
            break;
        }
        case ScenarioTarget::Kind::Text: {
            for (GameObject* o : AllObjects())
                if (const Text* text = o->GetComponent<Text>(); text && text->text == target.text)
                    matches.push_back(o);
            if (matches.empty()) found.why = "no label or button of the scene reads " + Quote(target.text);
            break;
        }
        case ScenarioTarget::Kind::Ref: {
            std::vector<const Component*> owners;
            // The type is compared with the component's own runtime type, so a derived component
            // is not found under the name of its base.
            for (GameObject* o : AllObjects())
                for (const auto& c : o->components())
                    if (c->IsAlive() && ReadableTypeName(typeid(*c)) == target.type)
                        owners.push_back(c.get());
            if (owners.empty()) {
                found.why = "no " + target.type + " lives in the scene";
                break;
            }
            // The one on a shown object, when there are several.
            std::stable_partition(owners.begin(), owners.end(),
                                  [](const Component* c) { return c->gameObject()->activeInHierarchy(); });
            SceneRefs refs;
            owners.front()->DeclareSceneRefs(refs);
            const SceneRefs::Entry* entry = refs.Find(target.field);
            if (!entry) {
                std::string declared;
                // An array of references is listed by its first element alone: "slots[0]" is
                // named, "slots[1]" is left out, which keeps the message short.
                for (const auto& e : refs.entries())
                    if (e.field.find('[') == std::string::npos || e.field.ends_with("[0]"))
                        declared += (declared.empty() ? "" : ", ") + e.field;
                found.why = target.type + " declares no scene reference '" + target.field + "'" +
                            (declared.empty() ? " (it declares none)" : " (it declares: " + declared + ")");
                break;
            }
            // A declared reference is returned as it stands, even on a hidden object. It skips
            // Best because the field names exactly one object.
            if (!entry->target) found.why = target.ToString() + " is empty (points at nothing)";
            found.object = entry->target;
            return found;
        }
    }
    // With no match, Best gives null and `why` has already been set by the case above.
    found.object = Best(matches);
    return found;
}

// The tests run from the topmost layer down: the consent form, the full-screen ad, a banner at the
// point, then the interface. Changing the order would name something that lies beneath what the
// finger meets.
std::string ScenarioWorld::WhatIsAt(glm::vec2 point) const {
    const SandboxAdDisplay& display = Services::AdDisplay();
    if (display.ConsentForm()) return "the consent form";
    if (display.FullScreen()) return "the full-screen ad";
    if (const std::string ad = AdOver(point); !ad.empty()) return ad + " (an ad click)";
    GameObject* top = EventSystem::Current().RaycastTop(point);
    if (!top) return "nothing of the interface (the world behind it)";
    // The raycast may hit a label inside a button, so the control that takes the press is named in
    // its place when there is one.
    GameObject* taker = PressableOf(top);
    const std::string label = LabelOf(taker ? *taker : *top);
    return PathOf(taker ? taker : top) + (label.empty() ? "" : " (" + Quote(label) + ")");
}

// Null in gives null out; WhereToPress relies on this when the raycast hits nothing.
GameObject* ScenarioWorld::PressableOf(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (HasPressHandler(*o)) return o;
    return nullptr;
}

// The checks go from the object's own state to what lies over it, and the first that fails
// supplies `why`. The point is set only after all of them pass.
ScenarioWorld::PressPoint ScenarioWorld::WhereToPress(GameObject& target) const {
    PressPoint out;
    if (!target.activeInHierarchy()) {
        out.why = WhyHidden(target);
        return out;
    }
    // The target may be just the label found by its text; from here on, the checks concern the
    // control that holds it.
    GameObject* pressable = PressableOf(&target);
    if (!pressable) {
        out.why = PathOf(&target) + " is not pressable (neither it nor what holds it takes a press)";
        return out;
    }
    if (const auto* selectable = pressable->GetComponent<Selectable>();
        selectable && !selectable->interactable) {
        out.why = PathOf(pressable) + " is shown but not interactable";
        return out;
    }
    // A finger goes to the middle of the control, wherever its label sits.
    auto centre = PlayerInput::CentreOf(*pressable);
    if (!centre) {
        out.why = PathOf(pressable) + " is not on the interface (no canvas above it)";
        return out;
    }
    if (const std::string ad = AdOver(*centre); !ad.empty()) {
        out.why = PathOf(pressable) + " is covered by " + ad + " (a press there is an ad click)";
        return out;
    }
    GameObject* top = EventSystem::Current().RaycastTop(*centre);
    GameObject* taker = PressableOf(top);
    // The controls are compared, not the objects hit: an icon or label inside the button may be on
    // top and still pass the press to it. A child with its own handler counts as a cover, because
    // it would take the press first.
    if (taker != pressable) {
        if (!top) {
            out.why = "nothing at the centre of " + PathOf(pressable) + " takes a touch (no raycast graphic)";
        } else {
            const std::string label = LabelOf(*top);
            out.why = PathOf(pressable) + " is covered by " + PathOf(top) +
                      (label.empty() ? "" : " (" + Quote(label) + ")");
        }
        return out;
    }
    out.point = centre;
    return out;
}

// Walks up to the nearest object that is itself switched off and names it, unless that is the
// object asked about. Hidden objects further up are not mentioned, so showing the named one may
// not be enough.
std::string ScenarioWorld::WhyHidden(const GameObject& object) {
    std::string why = PathOf(&object) + " is hidden";
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (o->activeSelf()) continue;
        if (o != &object) why += " (" + PathOf(o) + " is hidden)";
        break;
    }
    return why;
}

// Built from the object upwards, with no leading slash, so the path read back as a target matches
// by its ending and may fit several objects. Null gives an empty path.
std::string ScenarioWorld::PathOf(const GameObject* object) {
    std::string path;
    for (const GameObject* o = object; o; o = o->parent())
        path = o->name + (path.empty() ? "" : "/" + path);
    return path;
}

// An own Text decides the label even when it is empty; the search below runs only when the object
// has none.
std::string ScenarioWorld::LabelOf(const GameObject& object) {
    if (const Text* own = object.GetComponent<Text>()) return own->text;
    if (const Text* below = object.GetComponentInChildren<Text>()) return below->text;
    return "";
}

std::vector<std::string> ScenarioWorld::VisibleTexts() const {
    std::vector<std::string> texts;
    for (GameObject* o : AllObjects()) {
        if (!o->activeInHierarchy()) continue;
        const Text* text = o->GetComponent<Text>();
        if (!text || !text->isEnabled() || text->text.empty()) continue;
        const std::string quoted = Quote(text->text);
        // A text shown several times is listed once, at its first place in hierarchy order.
        if (std::find(texts.begin(), texts.end(), quoted) == texts.end()) texts.push_back(quoted);
    }
    return texts;
}

std::vector<std::string> ScenarioWorld::PressableTargets() const {
    std::vector<std::string> out;
    for (GameObject* o : AllObjects()) {
        // The handler must be on the object itself, so a button's label is not listed as a second
        // control. PressableOf then returns this same object inside WhereToPress.
        if (!o->activeInHierarchy() || !HasPressHandler(*o)) continue;
        const auto* selectable = o->GetComponent<Selectable>();
        if (selectable && !selectable->IsInteractable()) continue;
        if (!WhereToPress(*o).point) continue;  // covered, or off the interface
        const std::string label = LabelOf(*o);
        out.push_back(label.empty() ? PathOf(o) : Quote(label) + " (" + PathOf(o) + ")");
    }
    return out;
}
