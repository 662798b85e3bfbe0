#pragma once

#include <functional>
#include <vector>

#include "platform/appservices/AppServicesPlatform.h"

namespace engine {

// The platform of a desktop run: it has nothing to repair and reports itself available, on
// the next Update as a phone's platform answers on a later frame. The app calls Update once a
// frame.
class LocalAppServicesPlatform final : public AppServicesPlatform {
public:
    void CheckAndFixDependencies(std::function<void(bool available)> done) override;
    void Update();

private:
    std::vector<std::function<void(bool)>> pending;
};

}  // namespace engine
