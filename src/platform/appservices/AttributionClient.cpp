/*
 * Picks the client on each call, so one installed late receives the events that follow.
 */
#include "platform/appservices/AttributionClient.h"

#include "platform/appservices/NullAttributionClient.h"

namespace engine {

AttributionClient& AttributionClient::Current() {
    static NullAttributionClient dropped;
    return current ? *current : dropped;
}

}  // namespace engine
