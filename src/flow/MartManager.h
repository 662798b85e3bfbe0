#pragma once

#include <map>
#include <vector>

#include "bots/ProductWorkPlace.h"
#include "bots/RecyleBinWorkPlace.h"
#include "foundation/Service.h"
#include "platform/audio/AudioClip.h"
#include "platform/camera/Camera.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "player/Player.h"
#include "progression/UnlockFeatureZone.h"
#include "stations/CashierDesk.h"
#include "stations/StoreShelf.h"

// The map's registry of stations, and the one place bots ask where to go next. Nearest means
// nearest to the mart manager's own object, not to the bot asking, so every bot gets the same
// answer for the same state of the mart; of equally near candidates the first listed wins.
// Active means the candidate's object is active in the hierarchy (unlocked and shown).
class StackCollector;

class MartManager : public NimloExtension::Common::Service {
public:
    // A desk needs more bills than this before a thief goes for it.
    static constexpr int MIN_BILLS_WORTH_ROBBING = 24;

    int MapIndex() const { return mapIndex; }
    engine::Camera* MainCamera() const { return _mCamera.Get(); }
    Player* MainPlayer() const { return player.Get(); }

    // A random active desk (despite the name: customers spread over the open desks).
    CashierDesk* GetNearestCashierDesk();
    // The active desk with the most bills, if it has more than MIN_BILLS_WORTH_ROBBING.
    CashierDesk* GetRichestCashierDesk();
    // A random active output work place whose pile has a good.
    ProductWorkPlace* GetOutputWorkPlace();
    ProductWorkPlace* GetNearestOutputWorkPlace();
    // The nearest active input work place with room whose pile takes one of the keys of `IDs`
    // (product ID to count, as a stack's CollectedIDs).
    ProductWorkPlace* GetNearestInputWorkPlace(const std::map<int, int>& IDs);
    // The same for the kinds of good `carried` holds, without gathering them first: a shelving
    // worker asks every frame.
    ProductWorkPlace* GetNearestInputWorkPlace(const StackCollector& carried);
    // Active or not.
    RecyleBinWorkPlace* FindNearestRecyleBin();
    // The first listed shelf selling `productID`, locked (inactive) or not.
    StoreShelf* GetStore(int productID);

    const std::vector<engine::Ref<CashierDesk>>& CashierDesks() const { return cashierDesks; }
    const std::vector<engine::Ref<StoreShelf>>& Stores() const { return stores; }
    const std::vector<engine::Ref<UnlockFeatureZone>>& UnlockFeatureZones() const {
        return unlockFeatureZones;
    }
    const std::vector<engine::Ref<ProductWorkPlace>>& OutputWorkPlaces() const {
        return outputWorkPlaces;
    }
    const std::vector<engine::Ref<ProductWorkPlace>>& InputWorkPlaces() const {
        return inputWorkPlaces;
    }
    const std::vector<engine::Ref<RecyleBinWorkPlace>>& RecyleBinWorkPlaces() const {
        return recyleBinWorkPlaces;
    }

    void SetMapIndex(int value) { mapIndex = value; }
    void SetMainCamera(engine::Camera* value) { _mCamera = value; }
    void SetMainPlayer(Player* value);
    void SetGameBGAudio(engine::AudioClip* value) { gameBGAudio = value; }
    void SetCashierDesks(std::vector<CashierDesk*> value);
    void SetStores(std::vector<StoreShelf*> value);
    void SetOutputWorkPlaces(std::vector<ProductWorkPlace*> value);
    void SetInputWorkPlaces(std::vector<ProductWorkPlace*> value);
    void SetRecyleBinWorkPlaces(std::vector<RecyleBinWorkPlace*> value);
    void SetUnlockFeatureZones(std::vector<UnlockFeatureZone*> value);

    // Stores the map's progress total (its number of feature zones) and starts its music.
    void Start() override;

    template <class R>
    static void Reflect(R& r) {
        Service::Reflect(r);
        r.Field("mapIndex", &MartManager::mapIndex);
        r.Field("_mCamera", &MartManager::_mCamera);
        r.Field("player", &MartManager::player);
        r.Field("gameBGAudio", &MartManager::gameBGAudio);
        r.Field("cashierDesks", &MartManager::cashierDesks);
        r.Field("stores", &MartManager::stores);
        r.Field("outputWorkPlaces", &MartManager::outputWorkPlaces);
        r.Field("inputWorkPlaces", &MartManager::inputWorkPlaces);
        r.Field("recyleBinWorkPlaces", &MartManager::recyleBinWorkPlaces);
        r.Field("unlockFeatureZones", &MartManager::unlockFeatureZones);
    }

private:
    // Squared distance from `slot` to this object; infinity for a missing slot, so a work
    // place without one is never chosen as nearest.
    float SquaredDistanceTo(const engine::Transform* slot) const;
    // The nearest active input work place with room whose pile's product `takes` accepts.
    template <class TakesProduct>
    ProductWorkPlace* NearestInputWorkPlace(TakesProduct takes);

    int mapIndex = 0;
    engine::Ref<engine::Camera> _mCamera;
    engine::Ref<Player> player;
    engine::AudioClip* gameBGAudio = nullptr;
    std::vector<engine::Ref<CashierDesk>> cashierDesks;
    std::vector<engine::Ref<StoreShelf>> stores;
    std::vector<engine::Ref<ProductWorkPlace>> outputWorkPlaces;
    std::vector<engine::Ref<ProductWorkPlace>> inputWorkPlaces;
    std::vector<engine::Ref<RecyleBinWorkPlace>> recyleBinWorkPlaces;
    std::vector<engine::Ref<UnlockFeatureZone>> unlockFeatureZones;
};
