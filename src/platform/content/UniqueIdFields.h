#pragma once

#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/UniqueId.h"

namespace engine {

// The fields of a type that hold a savable object's unique id. The reflection shares one
// ValueOps per value type, so the ops pointer tells them apart.
inline std::vector<const FieldInfo*> UniqueIdFields(const TypeInfo& type) {
    std::vector<const FieldInfo*> found;
    for (const FieldInfo& field : type.Fields()) {
        if (field.ops == &OpsFor<UniqueId>()) {
            found.push_back(&field);
        }
    }
    return found;
}

}  // namespace engine
