#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "ui/BaseGUI.h"

namespace NimloExtension::GUI {

// A screen that also publishes itself as the one instance of its type, in the manner of
// Common::Singleton: a newer instance replaces an older one, and destroying the older one
// leaves the newer in place.
template <class T>
class BaseGUISingleton : public BaseGUI {
public:
    // The current instance, or null; never creates one.
    static T* Ins() { return instance.Get(); }

    void Awake() override {
        BaseGUI::Awake();
        instance = static_cast<T*>(this);
        if (needDontDestroy) {
            GetWorld().DontDestroyOnLoad(GetGameObject());
        }
    }

    void OnDestroy() override {
        if (instance.Get() == this) {
            instance.Reset();
        }
    }

    template <class R>
    static void Reflect(R& r) {
        BaseGUI::Reflect(r);
        r.Field("needDontDestroy", &BaseGUISingleton::needDontDestroy);
    }

protected:
    bool needDontDestroy = false;

private:
    static inline engine::Ref<T> instance;
};

}  // namespace NimloExtension::GUI
