#pragma once
#include <functional>
#include <string>
#include <vector>

class GameObject;
class Tween;

// Commands for tweens by id, the way the game's code asks for them: on the tweens of one object, or on
// every tween with that id in the world, hidden objects included (a command on a hidden object takes
// effect, the tween advances once the object is shown). An empty id on an object means all its tweens.
// Each returns how many tweens it reached; a null object or an unknown id reaches none.
class Tweens {
public:
    static int Play(GameObject* object, const std::string& id = {});
    static int PlayForward(GameObject* object, const std::string& id = {});
    static int PlayBackwards(GameObject* object, const std::string& id = {});
    static int Restart(GameObject* object, const std::string& id = {});
    static int Pause(GameObject* object, const std::string& id = {});
    static int Rewind(GameObject* object, const std::string& id = {});
    static int Complete(GameObject* object, const std::string& id = {});

    static int PlayById(const std::string& id);
    static int PlayForwardById(const std::string& id);
    static int PlayBackwardsById(const std::string& id);
    static int RestartById(const std::string& id);
    static int PauseById(const std::string& id);
    static int RewindById(const std::string& id);
    static int CompleteById(const std::string& id);

    // The tweens a command would reach.
    static std::vector<Tween*> On(GameObject* object, const std::string& id = {});
    static std::vector<Tween*> WithId(const std::string& id);

private:
    static int ForEach(const std::vector<Tween*>& tweens, const std::function<void(Tween&)>& command);
};
