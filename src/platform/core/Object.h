#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared by an object and every Ref to it; cleared when the object is really destroyed, so
// a Ref held across frames reads as empty instead of dangling.
struct LifeBlock {
    bool alive = true;
};

// Base of everything the world owns: game objects and their components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return instanceId; }
    const std::shared_ptr<LifeBlock>& Life() const { return life; }
    bool IsAlive() const { return life->alive; }

protected:
    // Called by the world when the object leaves it for good.
    void MarkDestroyed() { life->alive = false; }
    friend class World;

private:
    std::shared_ptr<LifeBlock> life;
    std::uint64_t instanceId;
};

}  // namespace engine
