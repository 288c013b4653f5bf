/*
 * Finds tweens by object or by id and passes one command to each. Every command pairs a lookup, On
 * or WithId, with a lambda that calls the matching Tween method, and ForEach runs it and returns
 * the count. That count tells how many tweens were found, not how many changed: pausing a paused
 * tween or completing an endless one still counts.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"

std::vector<Tween*> Tweens::On(GameObject* object, const std::string& id) {
    std::vector<Tween*> out;
    // A dead object is treated like a null one and gives an empty list.
    if (!object || !object->IsAlive()) return out;
    for (Tween* t : object->GetComponents<Tween>())
        if (id.empty() || t->id == id) out.push_back(t);
    return out;
}

std::vector<Tween*> Tweens::WithId(const std::string& id) {
    std::vector<Tween*> out;
    // Without a current runtime there is no world to search, so the commands reach nothing.
    if (!Runtime::HasCurrent()) return out;
    // An empty id is no wildcard here, unlike in On: it matches the tweens whose own id is empty.
    // Passing true includes hidden objects.
    for (Tween* t : Runtime::Current().FindObjectsOfType<Tween>(true))
        if (t->id == id) out.push_back(t);
    return out;
}

int Tweens::ForEach(const std::vector<Tween*>& tweens, const std::function<void(Tween&)>& command) {
    for (Tween* t : tweens)
        command(*t);
    return static_cast<int>(tweens.size());
}

int Tweens::Play(GameObject* object, const std::string& id) {
    return ForEach(On(object, id), [](Tween& t) { t.Play(); });
}
int Tweens::PlayForward(GameObject* object, const std::string& id) {
    return ForEach(On(object, id), [](Tween& t) { t.PlayForward(); });
}
int Tweens::PlayBackwards(GameObject* object, const std::string& id) {
    return ForEach(On(object, id), [](Tween& t) { t.PlayBackwards(); });
}
int Tweens::Restart(GameObject* object, const std::string& id) {
    // Restart takes its default argument, so the delay is waited again.
    return ForEach(On(object, id), [](Tween& t) { t.Restart(); });
}
int Tweens::Pause(GameObject* object, const std::string& id) {
    return ForEach(On(object, id), [](Tween& t) { t.Pause(); });
}
int Tweens::Rewind(GameObject* object, const std::string& id) {
    return ForEach(On(object, id), [](Tween& t) { t.Rewind(); });
}
int Tweens::Complete(GameObject* object, const std::string& id) {
    return ForEach(On(object, id), [](Tween& t) { t.Complete(); });
}

int Tweens::PlayById(const std::string& id) {
    return ForEach(WithId(id), [](Tween& t) { t.Play(); });
}
int Tweens::PlayForwardById(const std::string& id) {
    return ForEach(WithId(id), [](Tween& t) { t.PlayForward(); });
}
int Tweens::PlayBackwardsById(const std::string& id) {
    return ForEach(WithId(id), [](Tween& t) { t.PlayBackwards(); });
}
int Tweens::RestartById(const std::string& id) {
    return ForEach(WithId(id), [](Tween& t) { t.Restart(); });
}
int Tweens::PauseById(const std::string& id) {
    return ForEach(WithId(id), [](Tween& t) { t.Pause(); });
}
int Tweens::RewindById(const std::string& id) {
    return ForEach(WithId(id), [](Tween& t) { t.Rewind(); });
}
int Tweens::CompleteById(const std::string& id) {
    return ForEach(WithId(id), [](Tween& t) { t.Complete(); });
}
