#include "bots/StaffFixture.h"

#include <gtest/gtest.h>

#include "bots/CashierBot.h"
#include "bots/CashierWorkPlace.h"
#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "goods/MoneyContainer.h"
#include "goods/ProductContainer.h"
#include "stations/CashierDesk.h"
#include "stations/StoreShelf.h"
#include "vehicles/ProductRequirement.h"

using namespace engine;
using staff_test::StaffMart;

namespace {

constexpr const char* DESK = "Checkout/Cashier Desk";

// A cashier placed at the far side of the mart from the desk, and a customer in the desk's
// line with all its bread taken: only the cashier can serve it, the player is away.
TEST_F(StaffMart, CashierServesTheQueueOnceItHasReachedItsDesk) {
    CashierDesk& desk = *mart.Object(DESK).GetComponent<CashierDesk>();
    CashierBot* cashier = Place<CashierBot>("prefabs/characters/Cashier", Vector3(-6, 0, 8));
    ASSERT_NE(cashier, nullptr);
    cashier->SetWorkPlace(
        mart.Object(std::string(DESK) + "/Cashier Work Place").GetComponent<CashierWorkPlace>());
    ProductData* bread = mart.Object("Shelves/Bread Shelf Area/Bread Shelf")
                             .GetComponent<StoreShelf>()
                             ->Container()
                             ->ProductData();
    CustomerBot* customer = mart.The<CustomerManager>().SpawnCustomer(
        Vector3(5, 0, -2), {ProductRequirement{bread, 2, 2}});
    ASSERT_NE(customer, nullptr);
    const int bills = desk.GetMoneyContainer()->ProductCount();

    StepFor(CashierBot::START_DELAY - 0.1);
    EXPECT_EQ(cashier->StateName(), "");
    StepFor(0.3);
    ASSERT_EQ(cashier->StateName(), "CashingState");
    EXPECT_FALSE(desk.HasCashier()) << "turned on before the cashier got there";

    ASSERT_TRUE(StepUntil([&] { return customer->StateName() == "GoHomeState"; }, 20))
        << "customer is " << customer->StateName();
    EXPECT_TRUE(desk.HasCashier());
    EXPECT_TRUE(StepUntil([&] { return desk.GetMoneyContainer()->ProductCount() > bills; }, 5));
}

}  // namespace
