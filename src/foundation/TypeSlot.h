#pragma once

#include <cstddef>
#include <string>
#include <typeinfo>

#include "platform/core/Reflection.h"

namespace NimloExtension::Common {

// A small number per C++ type, handed out on first use in this run, so that tables looked up
// every frame by type (services, states) index by it instead of hashing or demangling the
// type's name. Numbers depend on the order of first use: they are never stored or shown.
class TypeSlot {
public:
    template <class T>
    static std::size_t Of() {
        static const std::size_t slot = Of(typeid(T));
        return slot;
    }
    // The same number Of<T>() gives, for a type known only at run time (an object's own type).
    static std::size_t Of(const std::type_info& type);

    // The namespace-qualified name ("MartManager"), made once per type, for logs and the
    // console.
    template <class T>
    static const std::string& NameOf() {
        static const std::string name = engine::QualifiedTypeName(typeid(T));
        return name;
    }
};

}  // namespace NimloExtension::Common
