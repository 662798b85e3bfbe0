#pragma once

#include "platform/appservices/AppServicesPlatform.h"

namespace engine {

// An app-services platform that never answers its check, so nothing that waits for it starts.
class NullAppServicesPlatform final : public AppServicesPlatform {
public:
    void CheckAndFixDependencies(std::function<void(bool)>) override {}
};

}  // namespace engine
