#pragma once

#include <cstdint>
#include <string>

#include "foundation/RecylableObject.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace NimloExtension::Common {

// A holder's handle to one lending of a pooled object. Once the object has gone back to the
// pool it reads as empty, even after the pool has lent it to somebody else, so a holder that
// kept the handle can neither show through nor give back another holder's object. Giving back
// through the handle forgets the object.
template <class T>
class PooledRef {
public:
    PooledRef() = default;
    PooledRef(T* object) : object(object), lending(object ? object->Lending() : 0) {}

    // The object while this lending lasts, else null.
    T* Get() const {
        T* held = object.Get();
        return held && held->IsAvailable() && held->Lending() == lending ? held : nullptr;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Gives this lending back to the pool, once, and forgets the object. A lending that has
    // already ended is left alone; when the object is out on a newer lending, the holder that
    // gives it back again is a fault worth a warning.
    void Recyle() {
        if (T* held = Get()) {
            held->Recyle();
        } else if (T* lentAgain = object.Get(); lentAgain && lentAgain->IsAvailable()) {
            engine::Debug::LogWarning("[Nimlo Extension] '" + lentAgain->GetGameObject().Path() +
                                      "' was given back by a holder of an earlier lending; "
                                      "ignored");
        }
        Reset();
    }
    void Reset() {
        object.Reset();
        lending = 0;
    }

private:
    engine::Ref<T> object;
    std::uint64_t lending = 0;
};

}  // namespace NimloExtension::Common
