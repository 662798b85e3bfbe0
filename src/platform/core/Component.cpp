/*
 * Forwards each call to the owning object; these bodies need the full GameObject type, which the
 * header only declares.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

World& Component::GetWorld() const {
    return owner->GetWorld();
}

const std::string& Component::Name() const {
    return owner->Name();
}

bool Component::CompareTag(std::string_view tag) const {
    return owner->CompareTag(tag);
}

}  // namespace engine
