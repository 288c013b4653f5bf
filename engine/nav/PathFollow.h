#pragma once
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GameObject;

// Moves its object along a waypoint path at a steady speed (world units per second of scaled time),
// facing along the path. The path is a list of world points, or of objects whose current world
// positions are read each frame (a destroyed waypoint drops out). A looping path is closed: after the
// last point it flies back to the first. An open path stops at its end, once, with onEnd.
class PathFollow : public Behaviour {
public:
    std::vector<glm::vec3> points;
    std::vector<Ref<GameObject>> waypoints;  // used instead of `points` when not empty
    float speed = 20.0f;
    bool loop = false;
    bool playOnStart = true;
    bool lookAlongPath = true;
    // How fast the object turns to the path's direction, in 1/s; 0 turns at once.
    float turnSharpness = 0.0f;
    std::function<void()> onEnd;
    std::function<void(int)> onWaypointReached;  // the index of the point just passed

    // Follows the children of `path`, in order (the usual way a scene lays out a route): the object
    // jumps to the first one and starts flying.
    void SetPath(GameObject* path);
    void SetPoints(std::vector<glm::vec3> worldPoints);

    void Play();
    void Stop();  // holds where it is; Play goes on from there
    void Restart();

    bool isPlaying() const { return playing_; }
    bool reachedEnd() const { return reachedEnd_; }
    float distanceTravelled() const { return distance_; }
    // 0 at the first point, 1 at the end (the first point again for a loop).
    float progress() const;
    float totalLength() const;
    // The point at a distance along the path (wrapped on a loop, clamped on an open path).
    glm::vec3 PointAtDistance(float distance) const;
    glm::vec3 DirectionAtDistance(float distance) const;
    std::vector<glm::vec3> ResolvedPoints() const;

    void Start() override;
    void Update() override;

private:
    struct Location {
        glm::vec3 point{0.0f};
        glm::vec3 direction{0.0f, 0.0f, -1.0f};
        int segment = 0;  // the index of the point the segment starts at
    };
    Location Locate(const std::vector<glm::vec3>& path, float distance) const;
    static float Length(const std::vector<glm::vec3>& path, bool closed);
    void Place(const Location& where, float dt, bool snapRotation);

    bool playing_ = false;
    bool reachedEnd_ = false;
    float distance_ = 0.0f;
    int lastSegment_ = 0;
};
