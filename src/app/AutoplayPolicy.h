#pragma once

#include <map>
#include <optional>
#include <vector>

#include "app/AutoplayGoal.h"
#include "platform/core/Ref.h"

namespace engine {
class World;
}  // namespace engine
class CarCustomer;
class CashierDesk;
class CustomerManager;
class LoadingGUI;
class ManufacturingMachine;
class MapCar;
class MartManager;
class PlayGUI;
class Player;
class ProductContainer;
class StackCollector;

// What the scripted player does next, as a plain list of priorities read off the loaded mart:
//   0. a thief runs off with bills: run at it until the net has it or it is gone;
//      the next mart is open (its map car stands in this one): ride there;
//   1. a parked car wants goods the player carries: stand in its spot until it has them (the
//      phone screen that comes up is answered by the autoplay, not here);
//   2. other carried goods go where they are wanted: a pile of their kind with room (a shelf
//      short of what its shoppers still want, or a machine whose product they want and nobody
//      has made, first; then a machine's input, then the emptiest);
//   3. a customer waits in line at a desk nobody staffs: stand at the till;
//   4. bills lie on a desk's money pile: walk over them; a mart's income is ready: collect it
//      on the mart income screen;
//   5. the cheapest purchase the player can make now: an open buy zone whose remaining price
//      the balance covers, or the next level of an upgrade of this map that is in play,
//      paid in coins the balance covers or by a rewarded ad that is ready (an ad costs
//      nothing, so it goes first); a zone wins a tie, since it opens more of the mart;
//   6. a parked car with time to spare wants goods that a source holds (a machine's output or
//      a supply van's pile): fetch them;
//   7. a pile with room can be filled from a source of its kind: fetch from the fullest (same
//      order of piles as in 2);
//   8. otherwise stand at the till for a moment and look again.
// It only reads the world; the errands it hands out are walked through the joystick. Ties go
// to the first of the mart's lists, so the same mart state always gives the same errand.
class AutoplayPolicy {
public:
    // `rides` false keeps the player in the mart it starts in: the map cars are not taken.
    AutoplayPolicy(engine::World& world, bool rides) : world(world), rides(rides) {}

    // Empty while no mart with its player is loaded.
    std::optional<AutoplayGoal> Next();
    // The mart's player while a person could steer it: shown, not held by a catch, and the
    // loading screen gone (a finger landing on that screen never reaches the joystick).
    // Null otherwise.
    Player* ThePlayer();
    // The mart of the loaded scene and its customers, looked up again after a scene change.
    MartManager* Mart();
    CustomerManager* Customers();
    // The mart's car spot, or null for a mart without one.
    CarCustomer* CarSpot();

private:
    static std::optional<AutoplayGoal> Chase();
    std::optional<AutoplayGoal> Travel(MartManager& mart);
    std::optional<AutoplayGoal> Income() const;
    // The play screen's mart income button shows: a second mart is open.
    bool IncomeButtonShown() const;
    std::optional<AutoplayGoal> HandOver(StackCollector& carried);
    std::optional<AutoplayGoal> FetchForCar(MartManager& mart, StackCollector& carried);
    // The car spot whose car is parked and takes goods, or null.
    CarCustomer* ParkedCar();
    std::optional<AutoplayGoal> Deliver(MartManager& mart, StackCollector& carried);
    std::optional<AutoplayGoal> Serve(MartManager& mart) const;
    std::optional<AutoplayGoal> Collect(MartManager& mart) const;
    std::optional<AutoplayGoal> Buy(MartManager& mart) const;
    // The cheapest upgrade level of the loaded map on sale now, with its price in coins.
    static std::optional<std::pair<AutoplayGoal, int>> CheapestUpgrade();
    std::optional<AutoplayGoal> Restock(MartManager& mart, StackCollector& carried);
    AutoplayGoal Wait(MartManager& mart) const;

    // The input pile of that product the player should fill first; null when none has room.
    ProductContainer* NeediestInput(MartManager& mart, int productID);
    // Lower ranks are filled first: a shelf short of what its shoppers want, or a machine's
    // input short of what they want of its product (the shorter the sooner), then a machine's
    // input, then any other shelf; the emptiest first within each.
    std::pair<int, int> FillRank(MartManager& mart, ProductContainer& pile);
    // What shoppers still want of the product a machine fed by `input` makes, beyond what
    // lies on the piles, waits in its inputs and is being made; 0 for a pile no machine takes.
    int MissingOutput(MartManager& mart, const ProductContainer& input);
    // The shelves' piles, then the machines' outputs.
    static std::vector<const ProductContainer*> PilesOf(const MartManager& mart);
    // Every T of the loaded mart's scene, shown or not, found once per mart: the world's
    // objects are not searched every frame.
    template <class T>
    struct FoundPerMart {
        engine::Ref<MartManager> of;
        std::vector<engine::Ref<T>> found;
    };
    template <class T>
    const std::vector<engine::Ref<T>>& AllOf(MartManager& mart, FoundPerMart<T>& cache);
    // The piles goods are fetched from that show now: the machines' outputs, then the piles
    // the supply vans fill.
    std::vector<ProductContainer*> Sources(MartManager& mart);
    // The piles of the mart's supply vans, bought or not, found once per mart.
    const std::vector<engine::Ref<ProductContainer>>& VanPiles(MartManager& mart);
    // Units of each product that shopping customers still have to take, by product ID.
    const std::map<int, int>& WantedUnits();
    int WantedOf(int productID);
    // The first open desk nobody staffs, where the player serves and waits.
    static CashierDesk* Till(MartManager& mart);
    bool Loading();

    engine::World& world;
    const bool rides;
    engine::Ref<MartManager> mart;
    engine::Ref<CustomerManager> customers;
    engine::Ref<CarCustomer> carSpot;
    engine::Ref<LoadingGUI> loadingScreen;
    // The play screen shown at the last look; found again once it is gone or hidden.
    mutable engine::Ref<PlayGUI> playScreen;
    FoundPerMart<ManufacturingMachine> machines;
    FoundPerMart<MapCar> mapCars;
    engine::Ref<MartManager> vanPilesOf;
    std::vector<engine::Ref<ProductContainer>> vanPiles;
    // Counted once per decision.
    std::optional<std::map<int, int>> wanted;
};
