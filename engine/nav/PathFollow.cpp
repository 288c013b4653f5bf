/*
 * Carries an object along a polyline at a steady speed, with the distance travelled as the measure
 * of where it is. An update resolves the path afresh, adds speed times delta time to that
 * distance, has Locate turn it into a point, a direction and a segment, and lets Place write these
 * to the transform. Restart resets the distance, the last segment and the flags together, and
 * setting a new path ends in Restart, so old progress is not carried over.
 */
#include "engine/nav/PathFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void PathFollow::SetPath(GameObject* path) {
    waypoints.clear();
    points.clear();
    if (path)
        for (GameObject* child : path->Children())
            waypoints.emplace_back(child);
    Restart();
}

void PathFollow::SetPoints(std::vector<glm::vec3> worldPoints) {
    waypoints.clear();
    points = std::move(worldPoints);
    Restart();
}

std::vector<glm::vec3> PathFollow::ResolvedPoints() const {
    if (waypoints.empty()) return points;
    std::vector<glm::vec3> out;
    out.reserve(waypoints.size());
    for (const auto& w : waypoints)
        if (GameObject* o = w.get()) out.push_back(o->transform.position());
    return out;
}

float PathFollow::Length(const std::vector<glm::vec3>& path, bool closed) {
    float length = 0.0f;
    for (size_t i = 1; i < path.size(); ++i)
        length += glm::distance(path[i - 1], path[i]);
    if (closed && path.size() > 1) length += glm::distance(path.back(), path.front());
    return length;
}

float PathFollow::totalLength() const {
    return Length(ResolvedPoints(), loop);
}

float PathFollow::progress() const {
    const float length = totalLength();
    // A path without length gives nothing to divide by, so progress jumps from 0 to 1 when the end
    // is reached.
    if (length <= 0.0f) return reachedEnd_ ? 1.0f : 0.0f;
    return std::clamp(distance_ / length, 0.0f, 1.0f);
}

// Takes segment lengths off the distance until the rest fits into one. On an open path with pieces
// of 10 and 20, distance 14 leaves 4 on the second piece, so the segment is 1.
PathFollow::Location PathFollow::Locate(const std::vector<glm::vec3>& path, float distance) const {
    Location where;
    if (path.empty()) {
        where.point = gameObject()->transform.position();
        return where;
    }
    where.point = path.front();
    const size_t segments = loop ? path.size() : path.size() - 1;
    if (segments == 0 || path.size() < 2) return where;
    const float length = Length(path, loop);
    if (length <= 0.0f) return where;
    // The second fmod brings negative distances into range: on a loop of 100, -30 becomes 70.
    distance =
        loop ? std::fmod(std::fmod(distance, length) + length, length) : std::clamp(distance, 0.0f, length);
    for (size_t i = 0; i < segments; ++i) {
        const glm::vec3& a = path[i];
        const glm::vec3& b = path[(i + 1) % path.size()];
        const float piece = glm::distance(a, b);
        // Two points in the same place give no direction, and dividing by their distance would
        // yield NaN.
        if (piece <= 0.0f) continue;
        where.direction = (b - a) / piece;
        where.segment = static_cast<int>(i);
        if (distance <= piece || i + 1 == segments) {
            where.point = a + where.direction * std::min(distance, piece);
            return where;
        }
        distance -= piece;
    }
    return where;
}

glm::vec3 PathFollow::PointAtDistance(float distance) const {
    return Locate(ResolvedPoints(), distance).point;
}

glm::vec3 PathFollow::DirectionAtDistance(float distance) const {
    return Locate(ResolvedPoints(), distance).direction;
}

void PathFollow::Play() {
    if (reachedEnd_ && !loop) return;  // an open path that has ended stays at its end until Restart
    playing_ = true;
}

void PathFollow::Stop() {
    playing_ = false;
}

void PathFollow::Restart() {
    distance_ = 0.0f;
    lastSegment_ = 0;
    reachedEnd_ = false;
    playing_ = true;
    const auto path = ResolvedPoints();
    // With dt at 0 the easing would not turn the object at all, hence the snap.
    if (!path.empty() && gameObject()) Place(Locate(path, 0.0f), 0.0f, true);
}

void PathFollow::Start() {
    // A path set before Start is already playing and is not restarted here.
    if (playOnStart && !playing_ && !reachedEnd_) Restart();
}

void PathFollow::Place(const Location& where, float dt, bool snapRotation) {
    Transform& t = gameObject()->transform;
    t.SetPosition(where.point);
    if (!lookAlongPath) return;
    const glm::quat facing = Transform::LookRotation(where.direction);
    if (snapRotation || turnSharpness <= 0.0f) {
        t.SetRotation(facing);
    } else {
        // Frame-rate independent easing toward the path's heading.
        const float blend = 1.0f - std::exp(-turnSharpness * dt);
        t.SetRotation(glm::slerp(t.rotation(), facing, blend));
    }
}

void PathFollow::Update() {
    if (!playing_) return;
    const auto path = ResolvedPoints();
    if (path.size() < 2) return;
    const float dt = Time::deltaTime;
    const float length = Length(path, loop);
    distance_ += speed * dt;
    bool ended = false;
    if (loop) {
        // The rest of the lap is reported before the wrap: with four points and the last segment
        // 2, the callback gets 3, then 0.
        if (length > 0.0f && distance_ >= length) {
            distance_ = std::fmod(distance_, length);
            if (onWaypointReached) {
                for (int i = lastSegment_ + 1; i < static_cast<int>(path.size()); ++i)
                    onWaypointReached(i);
                onWaypointReached(0);
            }
            lastSegment_ = 0;
        }
    } else if (distance_ >= length) {
        distance_ = length;
        ended = true;
    }
    const Location where = Locate(path, distance_);
    if (onWaypointReached)
        for (int i = lastSegment_ + 1; i <= where.segment; ++i)
            onWaypointReached(i);
    lastSegment_ = where.segment;
    Place(where, dt, false);
    if (ended) {
        // The flags are set before the callbacks, so a Restart or SetPath made inside them keeps
        // its effect. The last point starts no segment on an open path, so it is reported here.
        playing_ = false;
        reachedEnd_ = true;
        if (onWaypointReached) onWaypointReached(static_cast<int>(path.size()) - 1);
        if (onEnd) onEnd();
    }
}
