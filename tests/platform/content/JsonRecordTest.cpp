/*
 * Checks the conversion between C++ records and JSON text in both directions, down to the exact
 * characters and error messages. Each record offers a static JsonFields tuple pairing member names
 * with member pointers; the tuple's order is the order of the written text. Records nest through
 * vectors and other records, and a codec specialisation stores a product pointer as its ID. Tests
 * of good input go through ReadBack, which expects success, while the table of bad input goes
 * through ReadError, which turns a failure into text that can be matched.
 */
#include "platform/content/JsonRecord.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using engine::JsonField;
using engine::JsonRecord;

namespace {

// The defaults are not zero, so the failed-read test can tell a default-built record from a
// cleared one.
struct ShelfTuning {
    int count = 3;
    float speed = 2.5f;
    std::string label = "shelf";

    // The return type is deduced because each JsonField depends on its member's type, which makes
    // the tuple's type long and different for each record.
    static auto JsonFields() {
        return std::tuple{JsonField{"count", &ShelfTuning::count},
                          JsonField{"speed", &ShelfTuning::speed},
                          JsonField{"label", &ShelfTuning::label}};
    }
};

// The stored form of a date-time: one packed 64-bit value.
struct StoredDateTime {
    std::int64_t value = 0;

    static auto JsonFields() { return std::tuple{JsonField{"value", &StoredDateTime::value}}; }
};

struct Speed {
    float speed = 0.0f;

    static auto JsonFields() { return std::tuple{JsonField{"speed", &Speed::speed}}; }
};

struct Opening {
    bool open = false;
    // The elements of std::vector<bool> are packed bits reached through proxy objects, so code
    // that binds a bool& to an element works for other vectors but not for this one.
    std::vector<bool> days;

    static auto JsonFields() {
        return std::tuple{JsonField{"open", &Opening::open}, JsonField{"days", &Opening::days}};
    }
};

struct Layout {
    std::vector<std::string> names;
    std::vector<std::vector<int>> grid;
    Opening hours;
    std::vector<Opening> seasons;
    std::int64_t createdAt = 0;

    static auto JsonFields() {
        return std::tuple{JsonField{"names", &Layout::names}, JsonField{"grid", &Layout::grid},
                          JsonField{"hours", &Layout::hours},
                          JsonField{"seasons", &Layout::seasons},
                          JsonField{"createdAt", &Layout::createdAt}};
    }
};

struct Placed {
    int x = 0;

    static auto JsonFields() { return std::tuple{JsonField{"x", &Placed::x}}; }
};

struct PlacedShelf : Placed {
    int capacity = 0;

    static auto JsonFields() {
        // The base's tuple goes first, which puts x ahead of capacity in the text. The pointer
        // &Placed::x also works on a PlacedShelf, since a base member can be reached through a
        // derived object.
        return std::tuple_cat(Placed::JsonFields(),
                              std::tuple{JsonField{"capacity", &PlacedShelf::capacity}});
    }
};

// A tiny catalogue: records store a product as its ID and look it up again when read.
struct FakeProduct {
    int ID;
    int Price;
};

// The tests compare the addresses of these two objects, so a product that is read must be the
// catalogue's own object and not a copy.
const FakeProduct APPLE{3, 5};
const FakeProduct MILK{8, 2};

// Returns the address of a catalogue entry, or null for an ID other than 3 or 8; the codec below
// turns null into a read error.
const FakeProduct* FindProduct(int id) {
    for (const FakeProduct* product : {&APPLE, &MILK}) {
        if (product->ID == id) {
            return product;
        }
    }
    return nullptr;
}

}  // namespace

// A specialisation has to be declared in a namespace that encloses the template, so the unnamed
// namespace closes before it and reopens after it. It must also come before the first use that
// would instantiate the codec for this pointer type, which is why it precedes the records holding
// products.
template <>
struct engine::JsonCodec<const FakeProduct*> {
    // The pointer is dereferenced, so a record needs its Product set before it is written,
    // although the member starts as null.
    static OrderedJson Write(const FakeProduct* product) { return product->ID; }

    static std::optional<JsonReadError> Read(const OrderedJson& json, const FakeProduct*& product) {
        int id = 0;
        // The int codec does the type and range checks, so a product given as "apple" fails with
        // "expected an integer". A returned value means failure and an empty optional means
        // success.
        if (auto error = JsonCodec<int>::Read(json, id)) {
            return error;
        }
        const FakeProduct* found = FindProduct(id);
        if (!found) {
            // The message names only the ID. The path in front of it, as in
            // "Datas[0].CustomerRequirement[1].Product: unknown product 17", is added outside this
            // codec.
            return JsonFailure("unknown product " + std::to_string(id));
        }
        // Assigned only once the lookup has succeeded, so a failed read leaves the caller's
        // pointer as it was.
        product = found;
        return std::nullopt;
    }
};

namespace {

// The customer manager's save records; member names kept letter for letter.
struct ProductRequirement {
    const FakeProduct* Product = nullptr;
    int CurrentQuantity = 0;
    int TotalQuantity = 0;

    static auto JsonFields() {
        return std::tuple{JsonField{"Product", &ProductRequirement::Product},
                          JsonField{"CurrentQuantity", &ProductRequirement::CurrentQuantity},
                          JsonField{"TotalQuantity", &ProductRequirement::TotalQuantity}};
    }
};

struct CustomerData {
    std::string Vector3Position;
    std::string Vector3LocalEuleurAngle;  // sic: the stored member name
    std::vector<ProductRequirement> CustomerRequirement;

    static auto JsonFields() {
        return std::tuple{
            JsonField{"Vector3Position", &CustomerData::Vector3Position},
            JsonField{"Vector3LocalEuleurAngle", &CustomerData::Vector3LocalEuleurAngle},
            JsonField{"CustomerRequirement", &CustomerData::CustomerRequirement}};
    }
};

struct CustomerDatas {
    std::vector<CustomerData> Datas;

    static auto JsonFields() { return std::tuple{JsonField{"Datas", &CustomerDatas::Datas}}; }
};

struct ShelfStateData {
    int ProductID = 0;
    int NumCustomerNeedStore = 0;

    static auto JsonFields() {
        return std::tuple{JsonField{"ProductID", &ShelfStateData::ProductID},
                          JsonField{"NumCustomerNeedStore", &ShelfStateData::NumCustomerNeedStore}};
    }
};

struct ListShelfStateData {
    std::vector<ShelfStateData> Datas;

    static auto JsonFields() { return std::tuple{JsonField{"Datas", &ListShelfStateData::Datas}}; }
};

// Uses EXPECT_TRUE because the ASSERT macros need a function that returns void. After a failed
// read the caller therefore goes on with the value in the result, and its own checks may fail as
// well.
template <class T>
T ReadBack(const std::string& text) {
    auto result = JsonRecord::Read<T>(text);
    EXPECT_TRUE(result.ok) << text << " -> " << result.error;
    return result.value;
}

TEST(JsonRecord, WritesMembersCompactlyInDeclarationOrder) {
    EXPECT_EQ(JsonRecord::Write(ShelfTuning{}), R"({"count":3,"speed":2.5,"label":"shelf"})");
    const ShelfTuning read = ReadBack<ShelfTuning>(R"({"count":3,"speed":2.5,"label":"shelf"})");
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.speed, 2.5f);
    EXPECT_EQ(read.label, "shelf");
}

TEST(JsonRecord, WritesEachFloatAsTheShortestTextThatReadsBackToIt) {
    struct Case {
        float value;
        const char* text;
    };
    // The text must be the shortest that still names the same float. One third needs eight digits,
    // while the smallest denormal, about 1.4e-45, needs only one, because 1e-45 rounds to it. The
    // rows also cover both notations: 16777216 is written out in full, but 1.0e10 takes an
    // exponent.
    const Case cases[] = {
        {0.1f, "0.1"},
        {47.5f, "47.5"},
        {3.0f, "3"},
        {-0.25f, "-0.25"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {1.0e10f, "1e+10"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& entry : cases) {
        const std::string text = JsonRecord::Write(Speed{entry.value});
        EXPECT_EQ(text, std::string(R"({"speed":)") + entry.text + "}");
        EXPECT_EQ(ReadBack<Speed>(text).speed, entry.value) << text;
    }

    // Every finite float, not only the friendly ones: a sweep of random bit patterns.
    std::mt19937 random(7);
    // The fixed seed produces the same bit patterns on each run, so a failure can be repeated.
    for (int i = 0; i < 200000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        // Patterns whose exponent bits are all set are NaN or infinity; these are written as null
        // and have their own test below.
        if (!std::isfinite(value)) {
            continue;
        }
        char shortest[32];
        // Without a format or precision, std::to_chars gives the shortest text that reads back to
        // the same float. It adds no terminating zero, so the end pointer marks where the text
        // stops.
        const auto end = std::to_chars(shortest, shortest + sizeof shortest, value).ptr;
        const std::string text = JsonRecord::Write(Speed{value});
        ASSERT_EQ(text, R"({"speed":)" + std::string(shortest, end) + "}");
        // Comparing bits is stricter than comparing values: -0.0f equals 0.0f under ==, but their
        // bit patterns differ, so a lost sign would be noticed. ASSERT stops the sweep at the
        // first mismatch.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(ReadBack<Speed>(text).speed),
                  std::bit_cast<std::uint32_t>(value))
            << text;
    }
}

TEST(JsonRecord, NonFiniteFloatsAreWrittenAsNullAndReadBackAsNaN) {
    for (const float value :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        const std::string text = JsonRecord::Write(Speed{value});
        // JSON has no notation for NaN or infinity, so both become null. The difference is lost:
        // infinity comes back as NaN, and isnan is needed because NaN does not equal itself.
        EXPECT_EQ(text, R"({"speed":null})");
        EXPECT_TRUE(std::isnan(ReadBack<Speed>(text).speed));
    }
}

TEST(JsonRecord, Int64ValuesSurviveExactly) {
    // A double carries 53 significant bits, so the largest value, 2^63 - 1, would turn into 2^63
    // if it passed through one on the way. The smallest value also checks that the sign is handled
    // at the very edge of the range.
    for (const std::int64_t value :
         {INT64_C(-8585759527463523392), std::numeric_limits<std::int64_t>::min(),
          std::numeric_limits<std::int64_t>::max()}) {
        const std::string text = JsonRecord::Write(StoredDateTime{value});
        EXPECT_EQ(text, R"({"value":)" + std::to_string(value) + "}");
        EXPECT_EQ(ReadBack<StoredDateTime>(text).value, value);
    }
}

TEST(JsonRecord, NestedRecordsListsAndBooleansRoundTrip) {
    Layout layout;
    // The sample includes an empty string, an empty inner list, a negative number and a season
    // without days, so that empty parts are kept as "" and [] and not dropped.
    layout.names = {"entrance", ""};
    layout.grid = {{1, 2}, {}, {-3}};
    layout.hours = {true, {true, false, true}};
    layout.seasons = {{false, {}}, {true, {false}}};
    layout.createdAt = 638000000000000000;
    const std::string expected =
        R"({"names":["entrance",""],"grid":[[1,2],[],[-3]],"hours":{"open":true,"days":[true,false,true]},)"
        R"("seasons":[{"open":false,"days":[]},{"open":true,"days":[false]}],"createdAt":638000000000000000})";
    EXPECT_EQ(JsonRecord::Write(layout), expected);

    const Layout read = ReadBack<Layout>(expected);
    EXPECT_EQ(read.names, layout.names);
    EXPECT_EQ(read.grid, layout.grid);
    EXPECT_EQ(read.hours.days, layout.hours.days);
    EXPECT_TRUE(read.seasons[1].open);
    EXPECT_EQ(read.seasons[1].days, std::vector<bool>{false});
    // Writing the record again also covers the members not compared one by one above, such as
    // createdAt and hours.open.
    EXPECT_EQ(JsonRecord::Write(read), expected);
}

TEST(JsonRecord, ADerivedRecordWritesItsBaseMembersFirst) {
    PlacedShelf shelf;
    shelf.x = 4;
    shelf.capacity = 12;
    EXPECT_EQ(JsonRecord::Write(shelf), R"({"x":4,"capacity":12})");
    EXPECT_EQ(ReadBack<PlacedShelf>(R"({"x":4,"capacity":12})").x, 4);
}

TEST(JsonRecord, StringsAreEscapedAndInvalidUtf8IsReplacedRatherThanThrown) {
    ShelfTuning tuning;
    // The space after \x07 is needed: a hex escape takes in as many hex digits as follow, and c, a
    // and f are all hex digits. The last two escapes are the UTF-8 bytes of é.
    tuning.label = "say \"hi\"\\ \n\t\x07 caf\xc3\xa9";
    const std::string text = JsonRecord::Write(tuning);
    EXPECT_EQ(text, R"({"count":3,"speed":2.5,"label":"say \"hi\"\\ \n\t\u0007 café"})");
    EXPECT_EQ(ReadBack<ShelfTuning>(text).label, tuning.label);

    tuning.label = "bad \xff byte";
    // The byte 0xff never occurs in valid UTF-8. The writer puts U+FFFD in its place, encoded as
    // ef bf bd, so this label does not come back as it went in.
    EXPECT_EQ(ReadBack<ShelfTuning>(JsonRecord::Write(tuning)).label, "bad \xef\xbf\xbd byte");
}

TEST(JsonRecord, CustomerRecordsKeepTheirShapeAndTheirProducts) {
    CustomerDatas customers;
    customers.Datas.push_back(
        {"(12.50, 0.00, -3.25)", "(0.00, 90.00, 0.00)", {{&APPLE, 1, 3}, {&MILK, 0, 4}}});
    customers.Datas.push_back({"(1.00, 0.00, 2.00)", "(0.00, 0.00, 0.00)", {}});
    // Pieces holding positions use the delimiter ~ because their text contains )" after a
    // coordinate, which would end a plain raw string too early.
    const std::string expected =
        R"~({"Datas":[{"Vector3Position":"(12.50, 0.00, -3.25)","Vector3LocalEuleurAngle":"(0.00, 90.00, 0.00)",)~"
        R"("CustomerRequirement":[{"Product":3,"CurrentQuantity":1,"TotalQuantity":3},)"
        R"({"Product":8,"CurrentQuantity":0,"TotalQuantity":4}]},)"
        R"~({"Vector3Position":"(1.00, 0.00, 2.00)","Vector3LocalEuleurAngle":"(0.00, 0.00, 0.00)",)~"
        R"("CustomerRequirement":[]}]})";
    EXPECT_EQ(JsonRecord::Write(customers), expected);

    const CustomerDatas read = ReadBack<CustomerDatas>(expected);
    ASSERT_EQ(read.Datas.size(), 2u);
    const auto& orders = read.Datas[0].CustomerRequirement;
    ASSERT_EQ(orders.size(), 2u);
    // Equal addresses show that the stored ID 3 was looked up in the catalogue again.
    EXPECT_EQ(orders[0].Product, &APPLE);
    EXPECT_EQ(orders[1].Product, &MILK);
    EXPECT_EQ(orders[0].CurrentQuantity, 1);
    EXPECT_EQ(orders[1].TotalQuantity, 4);
    EXPECT_EQ(read.Datas[0].Vector3LocalEuleurAngle, "(0.00, 90.00, 0.00)");
    EXPECT_TRUE(read.Datas[1].CustomerRequirement.empty());

    // The outer braces build the record, the next ones its vector and the inner ones the entries,
    // so {3, 2} is ProductID 3 with NumCustomerNeedStore 2.
    const ListShelfStateData shelves{{{3, 2}, {8, 0}}};
    EXPECT_EQ(
        JsonRecord::Write(shelves),
        R"({"Datas":[{"ProductID":3,"NumCustomerNeedStore":2},{"ProductID":8,"NumCustomerNeedStore":0}]})");
    EXPECT_EQ(JsonRecord::Write(ListShelfStateData{}), R"({"Datas":[]})");
}

// Wrongly accepted text yields "(accepted)", which none of the expected errors match, so the table
// reports it as a failure like any other.
template <class T>
std::string ReadError(std::string_view text) {
    const auto result = JsonRecord::Read<T>(text);
    return result.ok ? "(accepted)" : result.error;
}

TEST(JsonRecord, RejectsEverythingTheWriterWouldNotWriteNamingTheMemberPath) {
    using testing::Eq;
    using testing::StartsWith;
    struct Case {
        std::string text;
        // Each ReadError<T> has this same signature, so one table can hold cases for different
        // record types. The matcher type likewise takes both whole messages and prefixes.
        std::string (*read)(std::string_view);
        testing::Matcher<std::string> error;
    };
    const auto shelf = &ReadError<ShelfTuning>;
    const auto shelves = &ReadError<ListShelfStateData>;
    const auto customers = &ReadError<CustomerDatas>;
    // The 1100 unknown members stand before the two known ones. The expected error is the limit of
    // 1024 and not "unknown member", so the limit has to be reported ahead of the unknown names.
    std::string crowded = R"({"Datas":[{)";
    for (int i = 0; i < 1100; ++i) {
        crowded += "\"member" + std::to_string(i) + "\":0,";
    }
    crowded += R"("ProductID":1,"NumCustomerNeedStore":0}]})";
    // The brackets are never closed, yet the expected error is about depth and not about invalid
    // JSON, so reading has to stop at the limit before it reaches the end of the text.
    const std::string deep = R"({"Datas":)" + std::string(100000, '[');
    // Several rows sit just past a limit: 2147483648 is 2^31, one more than an int32 holds, and
    // 9223372036854775808 is 2^63, one more than an int64 holds. The number 1e39 fits a double but
    // not a float, whose largest value is about 3.4e38, so it gets a range error, while 1e999
    // exceeds even a double and is refused as invalid JSON. A 0xff byte is refused here, although
    // the writer replaces one.
    const Case cases[] = {
        {"", shelf, StartsWith("not valid JSON: ")},
        {R"({"count":3,"speed":2.5,"label":"shelf")", shelf, StartsWith("not valid JSON: ")},
        {R"({"count":3,"speed":2.5,"label":"shelf"} and more)", shelf,
         StartsWith("not valid JSON: ")},
        {"{\"count\":3,\"speed\":2.5,\"label\":\"\xff\"}", shelf, StartsWith("not valid JSON: ")},
        {R"({"count":3,"speed":1e999,"label":"shelf"})", shelf, StartsWith("not valid JSON: ")},
        {R"([{"count":3,"speed":2.5,"label":"shelf"}])", shelf,
         Eq("expected an object at the top level")},
        {R"("shelf")", shelf, Eq("expected an object at the top level")},
        {R"({"count":3,"speed":2.5})", shelf, Eq("label: missing")},
        {R"({"count":"3","speed":2.5,"label":"shelf"})", shelf, Eq("count: expected an integer")},
        {R"({"count":3.5,"speed":2.5,"label":"shelf"})", shelf, Eq("count: expected an integer")},
        {R"({"count":true,"speed":2.5,"label":"shelf"})", shelf, Eq("count: expected an integer")},
        {R"({"count":2147483648,"speed":2.5,"label":"shelf"})", shelf,
         Eq("count: integer out of int32 range: 2147483648")},
        {R"({"count":-2147483649,"speed":2.5,"label":"shelf"})", shelf,
         Eq("count: integer out of int32 range: -2147483649")},
        {R"({"count":3,"speed":"fast","label":"shelf"})", shelf, Eq("speed: expected a number")},
        {R"({"count":3,"speed":1e39,"label":"shelf"})", shelf,
         Eq("speed: number out of float range: 1e+39")},
        {R"({"count":3,"speed":2.5,"label":null})", shelf, Eq("label: expected a string")},
        {R"({"count":3,"speed":2.5,"label":"shelf","colour":"red"})", shelf,
         Eq("colour: unknown member")},
        {R"({"count":3,"count":4,"speed":2.5,"label":"shelf"})", shelf,
         Eq("count: repeated member")},
        {R"({"value":9223372036854775808})", &ReadError<StoredDateTime>,
         Eq("value: integer out of int64 range: 9223372036854775808")},
        {R"({"open":1,"days":[]})", &ReadError<Opening>, Eq("open: expected true or false")},
        {R"({"open":true,"days":[true,"no"]})", &ReadError<Opening>,
         Eq("days[1]: expected true or false")},
        {R"({"Datas":[{"ProductID":1,"NumCustomerNeedStore":0},{"ProductID":"x","NumCustomerNeedStore":0}]})",
         shelves, Eq("Datas[1].ProductID: expected an integer")},
        {R"({"Datas":[{"ProductID":1,"NumCustomerNeedStore":0},{"NumCustomerNeedStore":0,"ProductID":2,"ProductID":3}]})",
         shelves, Eq("Datas[1].ProductID: repeated member")},
        {R"({"Datas":[{"ProductID":1}]})", shelves, Eq("Datas[0].NumCustomerNeedStore: missing")},
        {R"({"Datas":{"ProductID":1,"NumCustomerNeedStore":0}})", shelves,
         Eq("Datas: expected an array")},
        {R"({"Datas":[7]})", shelves, Eq("Datas[0]: expected an object")},
        {crowded, shelves, Eq("Datas[0]: more than 1024 members")},
        {deep, shelves, testing::EndsWith("[0][0]: nesting deeper than 64")},
        {R"~({"Datas":[{"Vector3Position":"(0.00, 0.00, 0.00)","Vector3LocalEuleurAngle":"(0.00, 0.00, 0.00)",)~"
         R"("CustomerRequirement":[{"Product":3,"CurrentQuantity":0,"TotalQuantity":2},)"
         R"({"Product":17,"CurrentQuantity":0,"TotalQuantity":2}]}]})",
         customers, Eq("Datas[0].CustomerRequirement[1].Product: unknown product 17")},
        {R"~({"Datas":[{"Vector3Position":"(0.00, 0.00, 0.00)","Vector3LocalEuleurAngle":"(0.00, 0.00, 0.00)",)~"
         R"("CustomerRequirement":[{"Product":"apple","CurrentQuantity":0,"TotalQuantity":2}]}]})",
         customers, Eq("Datas[0].CustomerRequirement[0].Product: expected an integer")},
    };
    for (const Case& entry : cases) {
        EXPECT_THAT(entry.read(entry.text), entry.error) << entry.text;
    }
}

TEST(JsonRecord, AFailedReadGivesADefaultValuedRecord) {
    // Only label is wrong here. The count of 9 is valid and comes before it, yet the result must
    // hold 3, so values read before the failure are not handed out.
    const auto result = JsonRecord::Read<ShelfTuning>(R"({"count":9,"speed":9,"label":7})");
    EXPECT_FALSE(result);
    EXPECT_EQ(result.value.count, 3);
    EXPECT_EQ(result.value.label, "shelf");
}

}  // namespace
