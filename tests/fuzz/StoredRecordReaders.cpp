/*
 * Takes stored text through the steps the game takes with it: read it, use the values, and for
 * most kinds write them out and read them again. Text that cannot be read is a normal outcome and
 * returns quietly. A value that breaks a rule, or a record that is lost on the second read, goes
 * to Require, whose exception the campaign saves as a failure. The catalogue and the preference
 * store are set up on first use and shared by all later inputs.
 */
#include "fuzz/StoredRecordReaders.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

#include "bots/CustomerDatas.h"
#include "bots/CustomerManager.h"
#include "bots/ListShelfStateData.h"
#include "foundation/DateTimeExtension.h"
#include "foundation/PrefsExtension.h"
#include "foundation/Vector3Extension.h"
#include "goods/ProductData.h"
#include "platform/ads/TestAdNetworkSettings.h"
#include "platform/content/JsonRecord.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "services/AdsSetting.h"
#include "services/RoundTripDateTime.h"
#include "vehicles/CarCustomer.h"
#include "vehicles/ProductRequirementHelper.h"

namespace {

// The highest cap a mart has; a record beyond it is left out.
constexpr int MART_CAP = 6;
// The customer and car readers get this key along with the text; only the date-time reader has its
// text really stored under it.
constexpr const char* KEY = "FUZZ_RECORD";

// Stored orders name products by ID: a few loaded definitions give the IDs a save of the
// first mart holds, so readable orders reach the checks past the product lookup.
void LoadCatalogue() {
    // Built on the first call and kept until the program ends: IDs 1 to 4 at prices 3, 6, 9 and
    // 12.
    static const std::vector<std::unique_ptr<ProductData>> catalogue = [] {
        std::vector<std::unique_ptr<ProductData>> products;
        for (int id = 1; id <= 4; ++id) {
            products.push_back(std::make_unique<ProductData>());
            products.back()->SetID(id);
            products.back()->SetPrice(id * 3);
        }
        return products;
    }();
}

// The date-time readers reach the preferences through the static face, as the game does.
void UseInMemoryPrefs() {
    // PlayerPrefs is given a bare pointer, so the static owner has to keep the store alive for
    // every later input. Returning the owner moves it without moving the store itself.
    static const std::unique_ptr<engine::PreferenceStore> store = [] {
        auto made = engine::PreferenceStore::InMemory();
        engine::PlayerPrefs::Use(made.get());
        return made;
    }();
}

// Throws a std::exception type on purpose, since that is what FuzzCampaign::Feed catches and saves
// together with the input.
void Require(bool holds, const std::string& fault) {
    if (!holds) {
        throw std::runtime_error(fault);
    }
}

// Fixes the key and the cap, so that the first read and the read of the rewritten text follow the
// same limits.
CustomerDatas ReadCustomers(const std::string& text, bool& damaged) {
    return CustomerManager::ReadCustomers(KEY, text, MART_CAP, damaged);
}

// What a restored customer's spawn does with its record, and what the next quit saves.
CustomerData Restored(const CustomerData& stored) {
    using NimloExtension::Vector3Extension;
    const engine::Vector3 position = Vector3Extension::ToVector3(stored.Vector3Position);
    const engine::Vector3 angles = Vector3Extension::ToVector3(stored.Vector3LocalEuleurAngle);
    // Rejects infinities and NaN on each axis; a finite value passes, however large.
    for (int axis = 0; axis < 3; ++axis) {
        Require(std::isfinite(position[axis]) && std::isfinite(angles[axis]),
                "a stored customer comes back at a point off any map");
    }
    for (const ProductRequirement& line : stored.CustomerRequirement) {
        Require(line.Product != nullptr, "a restored order line names no product");
    }
    // The total is not needed; the call is made so that its arithmetic runs on whatever amounts
    // the record held.
    static_cast<void>(ProductRequirementHelper::GetTotalPrice(stored.CustomerRequirement));
    // Both vectors are written out anew from their parsed values instead of copying the stored
    // texts, so the second read meets text in the form the game itself writes.
    return CustomerData{CustomerManager::ToVectorText(position),
                        CustomerManager::ToVectorText(angles), stored.CustomerRequirement};
}

// Runs the date arithmetic and conversions on any value a reader let through, the extremes
// included. The results are dropped, as finishing without a crash or an exception is the whole
// check. A fixed present instead of the clock keeps the outcome the same for the same input.
void CheckDateTime(engine::DateTime value) {
    const engine::DateTime now(2026, 12, 26, 8, 0, 0, engine::DateTimeKind::Local);
    static_cast<void>((now - value).TotalSeconds());
    static_cast<void>(DateTimeExtension::IsDayAfter(now, value));
    static_cast<void>(value.ToLocalTime().ToIso8601());
    static_cast<void>(value.ToUnixSeconds());
}

}  // namespace

void StoredRecordReaders::Customers(const std::string& text) {
    LoadCatalogue();
    bool damaged = false;
    CustomerDatas saved;
    // The damaged flag of this first read is ignored, because the input may well be bad. The loop
    // binds to a member of the returned temporary, which keeps the whole result alive until the
    // loop ends.
    for (const CustomerData& stored : ReadCustomers(text, damaged).Datas) {
        saved.Datas.push_back(Restored(stored));
    }
    bool damagedAgain = false;
    const CustomerDatas again = ReadCustomers(engine::JsonRecord::Write(saved), damagedAgain);
    // Now the text is the program's own, so no damage is excused: if two customers survived the
    // first read, two must come back.
    Require(!damagedAgain && again.Datas.size() == saved.Datas.size(),
            "the customers saved at quit do not all come back");
}

void StoredRecordReaders::ShelfStates(const std::string& text) {
    const auto read = engine::JsonRecord::Read<ListShelfStateData>(text);
    if (!read) {
        return;
    }
    const auto again =
        engine::JsonRecord::Read<ListShelfStateData>(engine::JsonRecord::Write(read.value));
    // Compares the number of shelves only, not their contents.
    Require(again && again.value.Datas.size() == read.value.Datas.size(),
            "the shelf demand saved at quit does not read back");
}

void StoredRecordReaders::CarOrder(const std::string& text) {
    LoadCatalogue();
    // This flag runs the other way from the customers' one: true means the order was read. The
    // first result is ignored, as the input may be damaged.
    bool reads = true;
    const std::vector<ProductRequirement> order = CarCustomer::ReadStoredOrder(KEY, text, reads);
    static_cast<void>(CarCustomer::PayAmount(order, 1.5f));
    static_cast<void>(ProductRequirementHelper::IsMeetRequirements(order));
    bool readsAgain = true;
    const std::vector<ProductRequirement> again =
        CarCustomer::ReadStoredOrder(KEY, ProductRequirementHelper::ToJson(order), readsAgain);
    // Holds for an empty order too: what ToJson writes for no lines must count as readable.
    Require(readsAgain && again.size() == order.size(),
            "the car order saved at quit does not read back");
}

void StoredRecordReaders::AdSettings(const std::string& text) {
    auto parsed = AdsSetting::Parse(text);
    if (const AdsSetting* setting = std::get_if<AdsSetting>(&parsed)) {
        const std::string stored = setting->ToJson();
        const auto again = AdsSetting::Parse(stored);
        // Compares the two written texts, which covers every field ToJson writes. The input itself
        // is no yardstick, since its spacing or order of members may differ.
        Require(std::holds_alternative<AdsSetting>(again) &&
                    std::get<AdsSetting>(again).ToJson() == stored,
                "the ad settings kept in the save do not read back as they were");
    }
    std::vector<std::string> problems;
    // The same text also goes to the second parser, whether or not the first accepted it; the
    // problems it lists are expected and dropped.
    static_cast<void>(engine::TestAdNetworkSettings::Parse(text, "fuzz input", problems));
}

void StoredRecordReaders::DateTimes(const std::string& text) {
    UseInMemoryPrefs();
    // Needs the in-memory store in place first. Each input overwrites the same key, so nothing of
    // the one before it is left.
    engine::PlayerPrefs::SetString(KEY, text);
    CheckDateTime(
        NimloExtension::Common::PrefsExtension::GetDateTime(KEY, engine::DateTime::MinValue()));
    if (const auto roundTrip = RoundTripDateTime::Parse(text)) {
        CheckDateTime(*roundTrip);
        const auto again = RoundTripDateTime::Parse(RoundTripDateTime::Format(*roundTrip));
        // Compares ticks, so it is the instant that must survive formatting, to the last tick.
        Require(again && again->Ticks() == roundTrip->Ticks(),
                "a round-trip date-time does not read back as the same instant");
    }
    if (const auto plain = engine::DateTime::ParseIso8601(text)) {
        CheckDateTime(*plain);
    }
}
