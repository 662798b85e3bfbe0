#pragma once

#include "platform/appservices/SocialClient.h"

namespace engine {

// A social client that reaches no service: it counts its starts, so a run can show that the
// game started it exactly once.
class NullSocialClient final : public SocialClient {
public:
    bool IsInitialized() const override { return initCount > 0; }
    void Init() override { ++initCount; }
    int InitCount() const { return initCount; }

private:
    int initCount = 0;
};

}  // namespace engine
