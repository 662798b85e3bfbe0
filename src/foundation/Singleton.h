#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace NimloExtension::Common {

// A scene component that publishes itself as the one instance of its type when it is
// created. A newer instance simply replaces an older one; nothing is destroyed. Derived
// classes that override Awake or OnDestroy call these first.
template <class T>
class Singleton : public engine::Behaviour {
public:
    // The current instance, or null; never creates one.
    static T* Ins() { return instance.Get(); }

    void Awake() override {
        instance = static_cast<T*>(this);
        if (needDontDestroy) {
            GetWorld().DontDestroyOnLoad(GetGameObject());
        }
        SetUp();
    }

    void OnDestroy() override {
        if (instance.Get() == this) {
            instance.Reset();
        }
    }

    virtual void SetUp() {}

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("needDontDestroy", &Singleton::needDontDestroy);
    }

protected:
    bool needDontDestroy = false;

private:
    static inline engine::Ref<T> instance;
};

}  // namespace NimloExtension::Common
