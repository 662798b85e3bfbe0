/*
 * Resolves the current client, falling back to one shared client that does nothing.
 */
#include "platform/ads/AdMediationClient.h"

#include "platform/ads/NullAdMediationClient.h"

namespace engine {

AdMediationClient& AdMediationClient::Current() {
    static NullAdMediationClient none;
    return current ? *current : none;
}

}  // namespace engine
