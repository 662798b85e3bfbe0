#include "support/MartSales.h"

#include <stdexcept>

namespace {

const MartSales::Json& Named(const MartSales::Json& list, const std::string& path) {
    for (const auto& entry : list) {
        if (entry["path"] == path) {
            return entry;
        }
    }
    throw std::runtime_error("no " + path + " in the snapshot: " + list.dump());
}

}  // namespace

void MartSales::Walk(const std::string& to) {
    const Json answer = console.Ok({{"cmd", "walk"}, {"to", to}, {"timeout", 20}});
    if (answer["arrived"] != true) {
        console.Fail("the player did not reach " + to + ": " + answer.dump());
    }
}

void MartSales::BuyFirstZone() {
    Walk(FIRST_ZONE);
    console.WaitUntil([](const Json& state) { return Zone(state, FIRST_ZONE)["bought"] == true; },
                      5.0, "the first zone is paid");
}

void MartSales::FetchBread() {
    Walk(OVEN_PILE);
    console.WaitUntil([](const Json& state) { return state["player"]["stack"].size() == 3; }, 20.0,
                      "three loaves in the player's arms");
    Walk(BREAD_SHELF);
    console.WaitUntil([](const Json& state) { return state["player"]["stack"].empty(); }, 5.0,
                      "the loaves are on the shelf");
}

int MartSales::Sell() {
    StockUntilSomeoneQueues();
    Walk(DESK);
    const int billsBefore = Desk(console.State())["money"];
    console.WaitUntil([](const Json& state) { return CustomersIn(state, "GoHomeState") > 0; }, 30.0,
                      "a served customer walks home with its box");
    console.WaitUntil([&](const Json& state) { return Desk(state)["money"] > billsBefore; }, 5.0,
                      "the payment on the money pile");
    const int coinsBefore = console.State()["coin"];
    Walk(MONEY);
    const Json state = console.WaitUntil(
        [](const Json& state) { return Desk(state)["money"] == 0; }, 10.0, "every bill picked up");
    return state["coin"].get<int>() - coinsBefore;
}

void MartSales::StockUntilSomeoneQueues() {
    for (int trip = 0; trip < 8; ++trip) {
        const Json state = console.WaitUntil(
            [](const Json& state) {
                return CustomersIn(state, "QueingState") > 0 ||
                       (Pile(state, BREAD_SHELF)["count"] == 0 &&
                        CustomersIn(state, "BuyingState") > 0);
            },
            60.0, "a customer queues or waits for bread", 1.0);
        if (CustomersIn(state, "QueingState") > 0) {
            return;
        }
        FetchBread();
    }
    console.Fail("nobody queued after eight trips of bread");
}

const MartSales::Json& MartSales::Pile(const Json& state, const std::string& path) {
    return Named(state["piles"], path);
}

const MartSales::Json& MartSales::Zone(const Json& state, const std::string& path) {
    return Named(state["zones"], path);
}

const MartSales::Json& MartSales::Desk(const Json& state) {
    return Named(state["desks"], DESK);
}

int MartSales::CustomersIn(const Json& state, const std::string& stateName) {
    int count = 0;
    for (const auto& customer : state["customers"]) {
        count += customer["state"] == stateName;
    }
    return count;
}
