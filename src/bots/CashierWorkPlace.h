/*
 * Adds a desk to a WorkPlace, so a cashier gets both its standing spot and the desk to serve from
 * one object.
 */
#pragma once

#include "bots/WorkPlace.h"

class CashierDesk;

// The desk a cashier bot staffs.
class CashierWorkPlace : public WorkPlace {
public:
    CashierDesk* GetCashierDesk() const { return cashierDesk.Get(); }

    template <class R>
    static void Reflect(R& r) {
        WorkPlace::Reflect(r);
        r.Field("cashierDesk", &CashierWorkPlace::cashierDesk);
    }

private:
    engine::Ref<CashierDesk> cashierDesk;
};
