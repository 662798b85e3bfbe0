#pragma once

#include "data/DataIdentifier.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

// Base of the scene objects that keep their own state in the save (piles, buy zones, car
// customers, tutorial pointers). Every key such an object writes is a prefix followed by its
// identifier's UniqueID, so two objects sharing an id share their saved state.
class SavableObject : public engine::Behaviour {
public:
    // The configured identifier, or else the DataIdentifier on this same object, found on
    // first use and then remembered. Null when there is neither.
    DataIdentifier* Identifier();

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("identifier", &SavableObject::identifier);
    }

private:
    engine::Ref<DataIdentifier> identifier;
};
