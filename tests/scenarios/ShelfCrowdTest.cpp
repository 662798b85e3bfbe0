#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "bots/CustomerBot.h"
#include "bots/CustomerManager.h"
#include "goods/ProductContainer.h"
#include "player/Player.h"
#include "stations/StoreShelf.h"
#include "support/FirstMart.h"
#include "vehicles/ProductRequirement.h"

using namespace engine;

namespace {

constexpr const char* BREAD_SHELF = "Shelves/Bread Shelf Area/Bread Shelf";
// A customer's figure is about 1.03 m across its arms: two standing this far apart (centre to
// centre) are seen as two.
constexpr float STANDING_APART = 1.05f;
// The crowd keeps figures its two agents' radii apart (0.4 m each, the player's too), less a
// little slack of its collision pass: any closer and their bodies pass through each other.
constexpr float WALKING_APART = 0.78f;
constexpr float ON_THE_SPOT = 0.35f;

float Across(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The bread shelf of the first mart, empty, with as many shoppers as it has spots walking in
// one after another past the player, who stands in their way: they wait at the shelf for
// bread that does not come.
class ShelfCrowd : public testing::Test {
protected:
    void SetUp() override {
        mart.Reveal({"Shelves/Bread Shelf Area"});
        shelf = mart.Object(BREAD_SHELF).GetComponent<StoreShelf>();
        const Vector3 spot = shelf->GetTransform().Position();
        mart.The<Player>().GetTransform().SetPosition(Vector3(spot.x, 0, spot.z - 4));
        for (int shopper = 0; shopper < shelf->QueueCount(); ++shopper) {
            CustomerBot* customer = mart.The<CustomerManager>().SpawnCustomer(
                Vector3(spot.x + 0.5f * static_cast<float>(shopper), 0, spot.z - 9),
                {ProductRequirement{shelf->Container()->ProductData(), 0, 4}});
            ASSERT_NE(customer, nullptr);
            customers.push_back(customer);
            Watch(30);
        }
    }

    // Runs `frames` frames, keeping the closest approaches seen after each.
    void Watch(int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            mart.Step();
            const Vector3 player = mart.The<Player>().GetTransform().Position();
            for (std::size_t a = 0; a < customers.size(); ++a) {
                const Vector3 here = customers[a]->GetTransform().Position();
                closestToPlayer = std::min(closestToPlayer, Across(here, player));
                for (std::size_t b = a + 1; b < customers.size(); ++b) {
                    closest =
                        std::min(closest, Across(here, customers[b]->GetTransform().Position()));
                }
            }
        }
    }

    FirstMart mart;
    StoreShelf* shelf = nullptr;
    std::vector<CustomerBot*> customers;
    float closest = std::numeric_limits<float>::infinity();
    float closestToPlayer = std::numeric_limits<float>::infinity();
};

TEST_F(ShelfCrowd, AFullShelfsShoppersWalkInApartAndStandOnTheirOwnSpotsSeenApart) {
    Watch(8 * 60);
    EXPECT_GE(closest, WALKING_APART) << "customers walked through each other";
    EXPECT_GE(closestToPlayer, WALKING_APART) << "a customer walked through the player";

    std::set<const Transform*> spots;
    for (const CustomerSlot& slot : shelf->CustomerSlots()) {
        ASSERT_NE(slot.CurrentCustomer(), nullptr) << "every spot is held";
        spots.insert(slot.Position());
        EXPECT_LT(
            Across(slot.CurrentCustomer()->GetTransform().Position(), slot.Position()->Position()),
            ON_THE_SPOT)
            << slot.Position()->GetGameObject().Path();
    }
    EXPECT_EQ(spots.size(), customers.size()) << "distinct spots";

    closest = std::numeric_limits<float>::infinity();
    Watch(2 * 60);
    EXPECT_GE(closest, STANDING_APART) << "standing shoppers overlap";
}

}  // namespace
