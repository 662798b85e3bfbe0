#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "foundation/AutoInstantiateSingleton.h"
#include "foundation/Service.h"

namespace NimloExtension::Common {

// Finds the managers of the loaded map by their exact concrete type. Entries are never
// removed: a service of an unloaded map reads as not registered until the next map's
// service of that type replaces it.
class ServiceLocator : public AutoInstantiateSingleton<ServiceLocator> {
public:
    void RegisterService(Service* service);

    template <class T>
    bool IsRegistered() const {
        auto found = services.find(engine::QualifiedTypeName(typeid(T)));
        return found != services.end() && found->second;
    }

    // Null when not registered and not `isSafe`; a lookup with `isSafe` that finds nothing
    // is a programming error (the caller ran before the map's service was created).
    template <class T>
    T* GetService(bool isSafe) const {
        const std::string key = engine::QualifiedTypeName(typeid(T));
        if (IsRegistered<T>()) {
            if (T* service = dynamic_cast<T*>(services.at(key).Get())) {
                return service;
            }
            throw std::logic_error("Service registered for " + key + " is of another type");
        }
        if (isSafe) {
            throw std::logic_error("Not yet registered for " + key + " service");
        }
        return nullptr;
    }

private:
    std::map<std::string, engine::Ref<Service>> services;
};

}  // namespace NimloExtension::Common
