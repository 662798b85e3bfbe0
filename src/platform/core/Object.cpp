/*
 * Gives each object its own life block and a rising id, starting at 1.
 */
#include "platform/core/Object.h"

namespace engine {

namespace {
std::uint64_t nextInstanceId = 1;
}

Object::Object() : life(std::make_shared<LifeBlock>()), instanceId(nextInstanceId++) {}

Object::~Object() {
    life->alive = false;
}

}  // namespace engine
