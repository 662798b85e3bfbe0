#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/UniqueId.h"

// The fixed identity of a savable scene object. Every key the object writes to the save is a
// prefix followed by this id, so it never changes once authored.
class DataIdentifier : public engine::Behaviour {
public:
    const std::string& UniqueID() const { return uniqueId.value; }
    // Authoring only: gives the object a new identity (content assign-ids does this).
    void ResetID() { uniqueId = engine::UniqueId::Generate(); }

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("UniqueID", &DataIdentifier::uniqueId);
    }

private:
    engine::UniqueId uniqueId;
};
