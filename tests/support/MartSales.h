#pragma once

#include <string>

#include "support/ConsoleSession.h"

// The first mart's sales played through a console, by commands only, as a person plays them:
// buy the first zone, carry bread from the oven to the shelf, serve the queued customer at the
// desk, pick up the bills. Each step waits for the game and throws (through the session) when
// it does not come.
class MartSales {
public:
    using Json = ConsoleSession::Json;
    static constexpr const char* FIRST_ZONE = "Buy Zones/Bread Shelf Zone";
    static constexpr const char* NEXT_ZONE = "Buy Zones/Orange Tree Zone";
    static constexpr const char* OVEN_PILE = "Machines/Bread Oven/Output";
    static constexpr const char* BREAD_SHELF = "Shelves/Bread Shelf Area/Bread Shelf/Pile";
    static constexpr const char* DESK = "Checkout/Cashier Desk";
    static constexpr const char* MONEY = "Checkout/Cashier Desk/Money";

    explicit MartSales(ConsoleSession& console) : console(console) {}

    void Walk(const std::string& to);
    void BuyFirstZone();
    // One trip of bread from the oven onto the shelf.
    void FetchBread();
    // Restocks until somebody queues, serves at the desk and picks up the bills; the coins the
    // bills paid.
    int Sell();

    static const Json& Pile(const Json& state, const std::string& path);
    static const Json& Zone(const Json& state, const std::string& path);
    static const Json& Desk(const Json& state);
    static int CustomersIn(const Json& state, const std::string& stateName);

private:
    void StockUntilSomeoneQueues();

    ConsoleSession& console;
};
