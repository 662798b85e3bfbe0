/*
 * Hands the waking service to the locator, which files it by concrete type.
 */
#include "foundation/Service.h"

#include "foundation/ServiceLocator.h"

namespace NimloExtension::Common {

void Service::Awake() {
    ServiceLocator::Instance()->RegisterService(this);
}

}  // namespace NimloExtension::Common
