#pragma once

#include "platform/appservices/RemoteConfigClient.h"

namespace engine {

// A remote-configuration service that is never reached: no operation ever answers, and every
// key reads as the empty text.
class NullRemoteConfigClient final : public RemoteConfigClient {
public:
    void SetDefaults(std::map<std::string, std::string>, std::function<void()>) override {}
    void Fetch(double, std::function<void()>) override {}
    bool LastFetchSucceeded() const override { return false; }
    void Activate(std::function<void()>) override {}
    std::string GetString(const std::string&) const override { return {}; }
};

}  // namespace engine
