#pragma once
#include <memory>

// Shared by an object and every Ref to it: says whether the object still counts.
struct ObjectLife {
    bool alive = true;
};

// Base of everything a Ref can point at (game objects and components).
class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // False from the moment Destroy is called on it (or its object), even before it is deleted.
    bool IsAlive() const { return alive_; }

protected:
    void MarkDead() {
        alive_ = false;
        life_->alive = false;
    }

private:
    std::shared_ptr<ObjectLife> life_;
    bool alive_ = true;  // the same as life_->alive, kept here so the frame loop reads no other memory
};
