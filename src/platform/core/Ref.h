#pragma once

#include <concepts>
#include <memory>

#include "platform/core/Object.h"

namespace engine {

// A handle into the world that reads as empty once its object is destroyed (the engine's
// "destroyed object compares equal to none"). Until the end-of-frame flush a destroyed
// object still reads as present, as in the common engines.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : target(object), life(object ? object->Life() : nullptr) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : target(other.Raw()), life(other.LifeOf()) {}

    T* Get() const { return life && life->alive ? target : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() {
        target = nullptr;
        life.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    // For conversions and the reference re-pointing of template copies; not for game code.
    T* Raw() const { return target; }
    const std::shared_ptr<LifeBlock>& LifeOf() const { return life; }

private:
    T* target = nullptr;
    std::shared_ptr<LifeBlock> life;
};

// Dynamic cast of a handle; empty when the object is gone or of another type.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& from) {
    return Ref<T>(dynamic_cast<T*>(from.Get()));
}

}  // namespace engine
