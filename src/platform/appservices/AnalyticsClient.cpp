/*
 * Picks the client on each call, so Use(nullptr) brings the dropping one back.
 */
#include "platform/appservices/AnalyticsClient.h"

#include "platform/appservices/NullAnalyticsClient.h"

namespace engine {

AnalyticsClient& AnalyticsClient::Current() {
    static NullAnalyticsClient dropped;
    return current ? *current : dropped;
}

}  // namespace engine
