/*
 * Picks the platform on each call, so a later Use affects only later checks.
 */
#include "platform/appservices/AppServicesPlatform.h"

#include "platform/appservices/NullAppServicesPlatform.h"

namespace engine {

AppServicesPlatform& AppServicesPlatform::Current() {
    static NullAppServicesPlatform unreached;
    return current ? *current : unreached;
}

}  // namespace engine
