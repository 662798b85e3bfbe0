#pragma once

#include "goods/MoneyContainer.h"

// A money pile under a type of its own, for the piles that no desk feeds.
class StaticMoneyContainer : public MoneyContainer {
public:
    template <class R>
    static void Reflect(R& r) {
        MoneyContainer::Reflect(r);
    }
};
