/*
 * Hands out the installed client, or one static fallback that keeps its start count between calls.
 */
#include "platform/appservices/SocialClient.h"

#include "platform/appservices/NullSocialClient.h"

namespace engine {

SocialClient& SocialClient::Current() {
    static NullSocialClient unconnected;
    return current ? *current : unconnected;
}

}  // namespace engine
