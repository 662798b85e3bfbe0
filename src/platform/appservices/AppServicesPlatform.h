#pragma once

#include <functional>

namespace engine {

// The app-services platform that carries remote configuration and analytics: before first use
// it checks (and repairs) what it depends on. The answer comes on a later frame, on the main
// thread. With none installed nothing ever answers.
class AppServicesPlatform {
public:
    virtual ~AppServicesPlatform() = default;

    virtual void CheckAndFixDependencies(std::function<void(bool available)> done) = 0;

    static void Use(AppServicesPlatform* platform) { current = platform; }
    // The installed platform, or one that never answers; never null.
    static AppServicesPlatform& Current();

private:
    static inline AppServicesPlatform* current = nullptr;
};

}  // namespace engine
