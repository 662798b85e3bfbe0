#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Reflection.h"
#include "platform/core/World.h"

namespace NimloExtension::Common {

// An instance made on first use when no scene holds one; it survives scene loads.
template <class T>
class AutoInstantiateSingleton : public engine::Behaviour {
public:
    // Never null: creates "[Nimlo Extension] <T>" in the current world when needed.
    static T* Instance() {
        if (!instance) {
            engine::World& world = engine::World::Current();
            engine::GameObject* holder =
                world.CreateGameObject("[Nimlo Extension] " + engine::ShortTypeName(typeid(T)));
            instance = holder->AddComponent<T>();
            world.DontDestroyOnLoad(*holder);
        }
        return instance.Get();
    }

    void OnDestroy() override {
        if (instance.Get() == this) {
            instance.Reset();
        }
    }

    virtual void SetUp() {}

private:
    static inline engine::Ref<T> instance;
};

// The kit's empty marker object; routines that must outlive a screen run on it.
class NimloExtensionsManager : public AutoInstantiateSingleton<NimloExtensionsManager> {};

}  // namespace NimloExtension::Common
