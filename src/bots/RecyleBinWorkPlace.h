#pragma once

#include "bots/WorkPlace.h"
#include "stations/RecyleBin.h"

// The bin a worker bot throws leftovers into.
class RecyleBinWorkPlace : public WorkPlace {
public:
    RecyleBin* Container() const { return container.Get(); }

    template <class R>
    static void Reflect(R& r) {
        WorkPlace::Reflect(r);
        r.Field("container", &RecyleBinWorkPlace::container);
    }

private:
    engine::Ref<RecyleBin> container;
};
