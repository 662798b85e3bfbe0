#pragma once

#include <cstddef>
#include <stdexcept>
#include <vector>

#include "foundation/AutoInstantiateSingleton.h"
#include "foundation/Service.h"
#include "foundation/TypeSlot.h"

namespace NimloExtension::Common {

// Finds the managers of the loaded map by their exact concrete type. Entries are never
// removed: a service of an unloaded map reads as not registered until the next map's
// service of that type replaces it. Lookups run every frame, so they index by the type's
// slot; the type's name is made only for the message of a failed lookup.
class ServiceLocator : public AutoInstantiateSingleton<ServiceLocator> {
public:
    void RegisterService(Service* service);

    template <class T>
    bool IsRegistered() const {
        return Find(TypeSlot::Of<T>()) != nullptr;
    }

    // Null when not registered and not `isSafe`; a lookup with `isSafe` that finds nothing
    // is a programming error (the caller ran before the map's service was created).
    template <class T>
    T* GetService(bool isSafe) const {
        // Registered under its own type, so a service in T's slot is a T.
        if (Service* service = Find(TypeSlot::Of<T>())) {
            return static_cast<T*>(service);
        }
        if (isSafe) {
            throw std::logic_error("Not yet registered for " + TypeSlot::NameOf<T>() + " service");
        }
        return nullptr;
    }

private:
    Service* Find(std::size_t slot) const {
        return slot < services.size() ? services[slot].Get() : nullptr;
    }

    std::vector<engine::Ref<Service>> services;  // by type slot
};

}  // namespace NimloExtension::Common
