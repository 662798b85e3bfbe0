#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace engine {

// A scene load in progress. Progress stops at 0.9 while activation is held back; a routine
// that awaits it resumes after the new scene's Awakes and before its Starts.
class AsyncOperation {
public:
    explicit AsyncOperation(std::string sceneName) : sceneName(std::move(sceneName)) {}

    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool allow) { allowActivation = allow; }
    const std::string& SceneName() const { return sceneName; }

    Event<> completed;

    struct Awaiter : RoutineWait {
        std::shared_ptr<AsyncOperation> operation;
        bool await_ready() const noexcept { return operation->IsDone(); }
        void await_suspend(Routine::Handle handle) const;
    };

private:
    friend class SceneLoader;
    std::string sceneName;
    float progress = 0;
    bool done = false;
    bool allowActivation = true;
    int framesWaited = 0;
};

// `co_await SceneManager::LoadSceneAsync("Map 0");`
inline AsyncOperation::Awaiter operator co_await(std::shared_ptr<AsyncOperation> operation) {
    return AsyncOperation::Awaiter{{}, std::move(operation)};
}

}  // namespace engine
