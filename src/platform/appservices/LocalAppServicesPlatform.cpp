#include "platform/appservices/LocalAppServicesPlatform.h"

#include <utility>

namespace engine {

void LocalAppServicesPlatform::CheckAndFixDependencies(std::function<void(bool available)> done) {
    pending.push_back(std::move(done));
}

void LocalAppServicesPlatform::Update() {
    // A check asked for by one of these answers waits for the next Update.
    std::vector<std::function<void(bool)>> answering = std::exchange(pending, {});
    for (std::function<void(bool)>& done : answering) {
        if (done) {
            done(true);
        }
    }
}

}  // namespace engine
