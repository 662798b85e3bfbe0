/*
 * Files a service under its dynamic type, growing the list when that type's slot lies beyond its
 * end.
 */
#include "foundation/ServiceLocator.h"

namespace NimloExtension::Common {

void ServiceLocator::RegisterService(Service* service) {
    const std::size_t slot = TypeSlot::Of(typeid(*service));
    if (slot >= services.size()) {
        services.resize(slot + 1);
    }
    services[slot] = service;
}

}  // namespace NimloExtension::Common
