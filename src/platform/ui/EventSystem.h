#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

class PointerRouter;

// The scene's switch for UI input: while one is enabled, the world's PointerRouter reads the
// mouse (or the first finger) from Input every frame. Scenes hold one; the game also uses it
// to address synthetic pointer events.
class EventSystem final : public Behaviour {
public:
    // The most recently enabled event system still enabled, or null.
    static EventSystem* Current();
    PointerRouter& Router() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
    }
};

}  // namespace engine
