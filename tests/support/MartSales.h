#pragma once

#include <string>

#include "support/ConsoleSession.h"

// Where a mart's first sale is played: its first zone, the machine pile that zone's shelf sells
// from, that shelf's pile, and the first desk with its money pile.
struct MartLayout {
    const char* firstZone;
    const char* sourcePile;
    const char* shelf;
    const char* desk;
    const char* money;
};

inline constexpr MartLayout FIRST_MART{"Buy Zones/Bread Shelf Zone", "Machines/Bread Oven/Output",
                                       "Shelves/Bread Shelf Area/Bread Shelf/Pile",
                                       "Checkout/Cashier Desk", "Checkout/Cashier Desk/Money"};

// A mart's sales played through a console, by commands only, as a person plays them: buy the
// first zone, carry goods from the machine to the shelf, serve the queued customer at the desk,
// pick up the bills. Each step waits for the game and throws (through the session) when it does
// not come.
class MartSales {
public:
    using Json = ConsoleSession::Json;
    static constexpr const char* FIRST_ZONE = FIRST_MART.firstZone;
    static constexpr const char* NEXT_ZONE = "Buy Zones/Orange Tree Zone";
    static constexpr const char* OVEN_PILE = FIRST_MART.sourcePile;
    static constexpr const char* BREAD_SHELF = FIRST_MART.shelf;
    static constexpr const char* DESK = FIRST_MART.desk;
    static constexpr const char* MONEY = FIRST_MART.money;

    explicit MartSales(ConsoleSession& console, const MartLayout& layout = FIRST_MART)
        : console(console), layout(layout) {}

    void Walk(const std::string& to);
    void BuyFirstZone();
    // One trip of goods from the machine onto the shelf.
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
    const Json& LayoutDesk(const Json& state) const;

    ConsoleSession& console;
    MartLayout layout;
};
