#pragma once

#include <string>

#include "bots/Bot.h"
#include "bots/ProductWorkPlace.h"
#include "bots/RecyleBinWorkPlace.h"
#include "platform/core/Ref.h"

class MartManager;
class Upgrader;

// A hired shelver: fetches goods from machine output piles, puts them into the input piles
// that take them, and throws into a recycle bin what it could not place in time.
// Collecting -> Shelving -> (Recyling ->) Collecting.
class WorkerBot : public Bot<WorkerBot> {
public:
    void Start() override;
    void OnDestroy() override;

    ProductWorkPlace* WorkPlaceTarget() const { return workPlaceTarget.Get(); }
    void SetWorkPlaceTarget(ProductWorkPlace* place) { workPlaceTarget = place; }
    RecyleBinWorkPlace* TargetRecyleBin() const { return targetRecyleBin.Get(); }
    void SetTargetRecyleBin(RecyleBinWorkPlace* bin) { targetRecyleBin = bin; }
    BotMover* WorkerBotMover() const { return workerBotMover.Get(); }
    // "CollectingState", "ShelvingState", "RecylingState", or "" before the first frame.
    std::string StateName() const;

    // The staff boost: worth five speed levels while it lasts.
    void OnSpeedBuff();
    void OnSpeedDebuff();

    // The map's mart manager, or null outside a map (the worker then finds nothing to do).
    static MartManager* Mart();

    template <class R>
    static void Reflect(R& r) {
        Bot<WorkerBot>::Reflect(r);
        r.Field("workerBotMover", &WorkerBot::workerBotMover).Required();
        r.Field("workerBotSpeedData", &WorkerBot::workerBotSpeedData);
    }

private:
    void ApplyBoost(bool buffed);
    int SpeedLevel() const;

    engine::Ref<BotMover> workerBotMover;
    // The speed upgrader of this worker; without one the worker walks at level 0.
    engine::Ref<Upgrader> workerBotSpeedData;
    engine::Ref<ProductWorkPlace> workPlaceTarget;
    engine::Ref<RecyleBinWorkPlace> targetRecyleBin;
};
