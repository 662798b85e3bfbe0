#pragma once

#include <string>

// What the game does with a text it stored in the save and reads back at the next start, one
// kind of record each. A damaged record is reported and left out as the game leaves it out;
// a fault of the reader (a crash, undefined behaviour, a record the game writes but cannot
// read back) throws or dies.
class StoredRecordReaders {
public:
    // The customers saved at quit, brought back as the customer manager brings them back.
    static void Customers(const std::string& text);
    // The per-shelf count of customers who still want its product.
    static void ShelfStates(const std::string& text);
    // The order of the car parked at the quit.
    static void CarOrder(const std::string& text);
    // The ad settings in force, as stored or as remote configuration sends them, and the
    // test ad network's settings file.
    static void AdSettings(const std::string& text);
    // A stored date-time in each form the game keeps: the packed form of the preferences,
    // the round-trip text of the ad service and the plain text of a start time.
    static void DateTimes(const std::string& text);
};
