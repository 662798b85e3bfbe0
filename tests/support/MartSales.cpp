/*
 * Plays a sale by sending walk commands and polling the game's JSON snapshots until each step
 * shows its result. Sell is the full round: it restocks through StockUntilSomeoneQueues, which
 * calls FetchBread as needed, then serves at the desk and collects the bills. The lookups return
 * references into the snapshot they are given, so that snapshot has to outlive them.
 */
#include "support/MartSales.h"

#include <stdexcept>

namespace {

// Searches in list order and returns the first match. A missing path throws with the whole list in
// the message, so a failed test shows which paths there were.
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
    Walk(layout.firstZone);
    console.WaitUntil(
        [this](const Json& state) { return Zone(state, layout.firstZone)["bought"] == true; }, 5.0,
        "the first zone is paid");
}

void MartSales::FetchBread() {
    Walk(layout.sourcePile);
    console.WaitUntil([](const Json& state) { return state["player"]["stack"].size() == 3; }, 20.0,
                      "three goods in the player's arms");
    Walk(layout.shelf);
    console.WaitUntil([](const Json& state) { return state["player"]["stack"].empty(); }, 5.0,
                      "the goods are on the shelf");
}

int MartSales::Sell() {
    StockUntilSomeoneQueues();
    Walk(layout.desk);
    // The payment is recognised as a rise above this number, so bills already on the pile do not
    // pass for it.
    const int billsBefore = LayoutDesk(console.State())["money"];
    console.WaitUntil([](const Json& state) { return CustomersIn(state, "GoHomeState") > 0; }, 30.0,
                      "a served customer walks home with its box");
    console.WaitUntil([&](const Json& state) { return LayoutDesk(state)["money"] > billsBefore; },
                      5.0, "the payment on the money pile");
    // Read before the walk, because reaching the pile may already pick bills up. With 100 coins
    // here and 130 once the pile is empty, the result is 30.
    const int coinsBefore = console.State()["coin"];
    Walk(layout.money);
    const Json state =
        console.WaitUntil([this](const Json& state) { return LayoutDesk(state)["money"] == 0; },
                          10.0, "every bill picked up");
    return state["coin"].get<int>() - coinsBefore;
}

void MartSales::StockUntilSomeoneQueues() {
    for (int trip = 0; trip < 8; ++trip) {
        const Json state = console.WaitUntil(
            [this](const Json& state) {
                // An empty shelf with somebody still buying also ends the wait, since that
                // customer needs another delivery before queuing.
                return CustomersIn(state, "QueingState") > 0 ||
                       (Pile(state, layout.shelf)["count"] == 0 &&
                        CustomersIn(state, "BuyingState") > 0);
            },
            60.0, "a customer queues or waits for the shelf's goods", 1.0);
        // Checked before fetching, because both conditions can hold at once and a queue needs no
        // further trip.
        if (CustomersIn(state, "QueingState") > 0) {
            return;
        }
        FetchBread();
    }
    console.Fail("nobody queued after eight trips to the shelf");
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

// Follows the layout given to the constructor, while the static Desk is tied to the first mart's
// desk.
const MartSales::Json& MartSales::LayoutDesk(const Json& state) const {
    return Named(state["desks"], layout.desk);
}

int MartSales::CustomersIn(const Json& state, const std::string& stateName) {
    int count = 0;
    for (const auto& customer : state["customers"]) {
        count += customer["state"] == stateName;
    }
    return count;
}
