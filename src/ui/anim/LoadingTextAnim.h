#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}

// "Loading..." one step at a time: activates `giftBox[0]`, `giftBox[1]`, … `giftBox[loop-1]`,
// `time` game seconds apart, and starts again at 0. It only ever activates: the objects that
// should blink off again are the content's business. Every enable starts a routine of its own.
class LoadingTextAnim : public engine::Behaviour {
public:
    void OnEnable() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("loop", &LoadingTextAnim::loop);
        r.Field("time", &LoadingTextAnim::time);
        r.Field("giftBox", &LoadingTextAnim::giftBox);
    }

private:
    engine::Routine Steps();

    int loop = 3;
    float time = 0.3f;  // game seconds per step
    std::vector<engine::Ref<engine::GameObject>> giftBox;
};
