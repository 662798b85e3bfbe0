#include "platform/appservices/RemoteConfigClient.h"

#include "platform/appservices/NullRemoteConfigClient.h"

namespace engine {

RemoteConfigClient& RemoteConfigClient::Current() {
    static NullRemoteConfigClient unreached;
    return current ? *current : unreached;
}

}  // namespace engine
