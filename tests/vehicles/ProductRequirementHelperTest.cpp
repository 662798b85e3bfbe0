/*
 * Checks how a list of product requirements is judged complete, priced, written to JSON and read
 * back. Orders point at product definitions while the stored text names them by ID, so reading has
 * to find the definitions again. The catalogue in a test must outlive the orders that point into
 * it.
 */
#include <gtest/gtest.h>

#include "goods/ProductData.h"
#include "vehicles/ProductRequirementHelper.h"

namespace {

// Two loaded definitions, as the content library would hold them.
struct Catalogue {
    Catalogue() {
        bread.SetID(1);
        bread.SetPrice(5);
        juice.SetID(2);
        juice.SetPrice(2);
    }
    ProductData bread;
    ProductData juice;
};

TEST(ProductRequirementHelper, EmptyOrderIsMetAndWorthNothing) {
    EXPECT_TRUE(ProductRequirementHelper::IsMeetRequirements({}));
    EXPECT_EQ(ProductRequirementHelper::GetTotalPrice({}), 0);
}

TEST(ProductRequirementHelper, AnOrderIsWorthEverythingItAsksForDeliveredOrNot) {
    Catalogue catalogue;
    const std::vector<ProductRequirement> order{{&catalogue.bread, 0, 3}, {&catalogue.juice, 4, 4}};
    EXPECT_FALSE(ProductRequirementHelper::IsMeetRequirements(order));
    // The juice is fully delivered and still counts: 15 for three breads plus 8 for four juices
    // gives 23.
    EXPECT_EQ(ProductRequirementHelper::GetTotalPrice(order), 3 * 5 + 4 * 2);
}

TEST(ProductRequirementHelper, StoredOrdersNameProductsByIdAndReadBackToTheSameDefinitions) {
    Catalogue catalogue;
    // Juice goes first although its ID is higher, so sorting by ID would show in the text.
    const std::vector<ProductRequirement> order{{&catalogue.juice, 1, 3}, {&catalogue.bread, 2, 2}};
    const std::string text = ProductRequirementHelper::ToJson(order);
    EXPECT_EQ(text, R"({"Requirements":[{"Product":2,"CurrentQuantity":1,"TotalQuantity":3},)"
                    R"({"Product":1,"CurrentQuantity":2,"TotalQuantity":2}]})");
    const std::vector<ProductRequirement> back = ProductRequirementHelper::FromJson(text);
    ASSERT_EQ(back.size(), 2u);
    // Comparing addresses shows that reading finds the existing definition, not an equal copy.
    EXPECT_EQ(back[0].Product, &catalogue.juice);
    EXPECT_EQ(back[0].CurrentQuantity, 1);
    EXPECT_EQ(back[1].Product, &catalogue.bread);
    EXPECT_EQ(back[1].TotalQuantity, 2);
}

TEST(ProductRequirementHelper, AnOrderNamingAProductThatIsGoneReadsAsEmpty) {
    Catalogue catalogue;
    // The catalogue holds IDs 1 and 2, so 99 finds nothing.
    EXPECT_TRUE(ProductRequirementHelper::FromJson(
                    R"({"Requirements":[{"Product":99,"CurrentQuantity":0,"TotalQuantity":1}]})")
                    .empty());
    EXPECT_TRUE(ProductRequirementHelper::FromJson("not json").empty());
}

}  // namespace
