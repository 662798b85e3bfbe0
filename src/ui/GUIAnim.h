#pragma once

#include <functional>

#include "platform/core/Behaviour.h"

namespace NimloExtension::GUI::Animation {

// The open and close animation of a screen, called only by its BaseGUI. A derived animation
// calls `finish` (when not empty) once its animation has ended; the base never does, so a
// screen carrying a bare GUIAnim is shown on open and never hidden on close.
class GUIAnim : public engine::Behaviour {
public:
    virtual void Open(std::function<void()> finish) { (void)finish; }
    virtual void Close(std::function<void()> finish) { (void)finish; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
    }
};

}  // namespace NimloExtension::GUI::Animation
