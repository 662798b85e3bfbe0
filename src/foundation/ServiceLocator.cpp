#include "foundation/ServiceLocator.h"

namespace NimloExtension::Common {

void ServiceLocator::RegisterService(Service* service) {
    services[engine::QualifiedTypeName(typeid(*service))] = service;
}

}  // namespace NimloExtension::Common
