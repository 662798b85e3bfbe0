#include "platform/appservices/RemoteConfigClient.h"

namespace engine {

namespace {

// No remote configuration at all: nothing ever answers and every key reads empty.
class SilentRemoteConfigClient final : public RemoteConfigClient {
public:
    void SetDefaults(std::map<std::string, std::string>, std::function<void()>) override {}
    void Fetch(double, std::function<void()>) override {}
    bool LastFetchSucceeded() const override { return false; }
    void Activate(std::function<void()>) override {}
    std::string GetString(const std::string&) const override { return {}; }
};

}  // namespace

RemoteConfigClient& RemoteConfigClient::Current() {
    static SilentRemoteConfigClient none;
    return current ? *current : none;
}

}  // namespace engine
