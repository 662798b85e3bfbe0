#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace NimloExtension::Common {

class PoolObjects;

// Base of every pooled component ("Recylable" is the kit's spelling, kept so that content and
// derived classes keep matching). An instance is in use from OnSpawn until Recyle, and idle,
// inactive under the pool's object, in between.
class RecylableObject : public engine::Behaviour {
public:
    const std::string& PoolName() const { return poolName; }
    void SetPoolName(std::string value) { poolName = std::move(value); }
    bool IsAvailable() const { return isAvailabe; }
    // Counts the pool's hand-outs of this instance: each lending has its own number, so a
    // holder can tell its lending from a later one (see PooledRef).
    std::uint64_t Lending() const { return lending; }

    // Overridable, in slot order; overrides call the base first.
    // Runs each time the pool hands the instance out, before the spawn call places it.
    virtual void OnSpawn();
    // Gives the instance back to the pool; does nothing unless it is in use.
    virtual void Recyle();

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("isAutoRecyle", &RecylableObject::isAutoRecyle);
        r.Field("timeAutoRecyle", &RecylableObject::timeAutoRecyle);
    }

protected:
    bool isAutoRecyle = false;
    float timeAutoRecyle = 0.0f;  // game seconds after each spawn

private:
    friend class PoolObjects;

    // Runs on this object, so recycling (which deactivates it) cancels a wait still pending.
    engine::Routine AutoRecyle();

    std::string poolName;
    bool isAvailabe = false;  // sic: the kit's spelling of "is available"
    std::uint64_t lending = 0;
    // Set while the instance sits in its template's queue, so that it is never queued twice.
    bool isIdleInPool = false;
};

}  // namespace NimloExtension::Common
