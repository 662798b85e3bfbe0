#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Canvas.h"
#include "ui/GUIAnim.h"

namespace NimloExtension::GUI {

// Base of every full-screen pop-up. The root of a screen template carries it next to the
// screen's Canvas; GUIController loads the template once and opens and closes the copy.
//
// States: loaded (as its template left it) -> open (isOpenning, active; animating while the
// anim runs) -> closing (still active while the close anim runs, isOpenning already false)
// -> closed (inactive) -> open again. The object and its state are reused for every open.
class BaseGUI : public engine::Behaviour {
public:
    // Without an anim, `finish` runs at once and the object is hidden. With one, the object
    // stays visible until the close animation ends; a screen that is not open skips it.
    virtual void Close(std::function<void()> finish);
    // Refused (and `finish` never called) while the screen is open. Screens that take
    // parameters prepare themselves from `initParams`, then call this base.
    virtual void Open(const std::vector<std::any>& initParams, std::function<void()> finish);
    void Awake() override;
    // Screens wire their buttons here; runs once, when the screen is created.
    virtual void SetUp() {}

    // The canvas on the screen's own object, looked up again once the cached one is gone.
    engine::Canvas* MainCanvas();
    bool IsOpenning() const { return isOpenning; }
    bool IsAnimating() const { return isAnimating; }
    // Grows with every accepted Open across all screens: the open screen with the largest
    // value is the one opened last, the topmost.
    std::uint64_t OpenOrder() const { return openOrder; }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("anim", &BaseGUI::anim);
    }

protected:
    engine::Ref<Animation::GUIAnim> anim;
    bool isAnimating = false;
    engine::Ref<engine::Canvas> mainCanvas;
    // The game's spelling, kept as the screens' code knows it.
    bool isOpenning = false;

private:
    static inline std::uint64_t opensSoFar = 0;
    std::uint64_t openOrder = 0;
};

}  // namespace NimloExtension::GUI
