/*
 * Numbers types from one process-wide table, guarded by a mutex so that threads can ask at the
 * same time.
 */
#include "foundation/TypeSlot.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace NimloExtension::Common {

std::size_t TypeSlot::Of(const std::type_info& type) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, std::size_t> slots;
    const std::lock_guard lock(guard);
    // The size before insertion is the new number, so the first type gets 0 and the next 1; a
    // known type keeps its own.
    return slots.try_emplace(std::type_index(type), slots.size()).first->second;
}

}  // namespace NimloExtension::Common
