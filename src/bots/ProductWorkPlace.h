#pragma once

#include "bots/WorkPlace.h"
#include "goods/ProductContainer.h"

// A pile a worker bot serves: a machine's output, or a shelf's or machine's input.
class ProductWorkPlace : public WorkPlace {
public:
    ProductContainer* Container() const { return container.Get(); }

    template <class R>
    static void Reflect(R& r) {
        WorkPlace::Reflect(r);
        r.Field("container", &ProductWorkPlace::container);
    }

private:
    engine::Ref<ProductContainer> container;
};
