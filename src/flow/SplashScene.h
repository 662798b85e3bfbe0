#pragma once

#include "platform/core/Behaviour.h"

// The first scene's script: on its first frame it loads the starting mart. Every cold start
// begins in map 0; designers and tests pick another with --map.
class SplashScene : public engine::Behaviour {
public:
    void Start() override;

    static void SetStartMapIndex(int index) { startMapIndex = index; }
    static int StartMapIndex() { return startMapIndex; }

private:
    static inline int startMapIndex = 0;
};
