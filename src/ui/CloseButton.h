#pragma once

#include "platform/core/Behaviour.h"

namespace NimloExtension::GUI {

class BaseGUI;

// Next to a Button inside a screen: a click on the button closes the screen it belongs to,
// the nearest BaseGUI at or above it, as a screen's own close button does. It also marks the
// screen as one the back action may close (GUIController), and `content check` asks every
// screen for one.
class CloseButton : public engine::Behaviour {
public:
    void Awake() override;
    void OnDestroy() override;

    // The screen the click closes; null outside any screen.
    BaseGUI* Screen() const;

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
    }
};

}  // namespace NimloExtension::GUI
