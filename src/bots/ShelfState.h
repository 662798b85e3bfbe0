#pragma once

#include "platform/core/Ref.h"

class StoreShelf;

// A shelf and how many customers still want its product (those who have not yet received
// their box). A customer with several lines counts once at each of its shelves.
struct ShelfState {
    engine::Ref<StoreShelf> Store;
    int NumCustomerNeedStore = 0;
};
