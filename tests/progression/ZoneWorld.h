#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "foundation/PoolObjects.h"
#include "platform/appservices/RecordingClients.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/World.h"
#include "platform/haptics/NullHaptics.h"
#include "platform/prefs/PreferenceStore.h"
#include "player/Player.h"
#include "progression/BuyZone.h"

namespace zones_test {

// One physics step (0.02 s) per frame, so "after n frames" means "after n stay reports".
constexpr double STEP = 0.02;
// Steps of 0.02 s in the 0.5 s grace after stepping on a zone: the step of the entry and the
// 24 after it pay nothing, the 26th pays.
constexpr int GRACE_STEPS = 25;

// The "Fixture Zones" scene with the shipped player, as a map runs it: the splash scene's kit
// (pool, progress store, game manager, sound, analytics with a completed fetch) around it.
// A save folder makes the save a file, so a second ZoneWorld on it is the game started again.
// With the play screen the zones get their price tags; without it they run without any.
class ZoneWorld {
public:
    explicit ZoneWorld(const std::filesystem::path& saveFolder = {}, bool withPlayScreen = false);
    ~ZoneWorld();

    template <class T = BuyZone>
    T* Zone(const std::string& name) {
        engine::GameObject* object = world.FindByPath(name);
        return object ? object->GetComponent<T>() : nullptr;
    }
    void StandOn(const BuyZone& zone);
    void StepOff();
    void Step(int steps = 1);
    // Stands on the zone, waits out the grace and steps until it is bought (at most `limit`
    // paying steps); the number of paying steps.
    int BuyOut(BuyZone& zone, int limit = 200);
    std::string Key(const char* prefix, const BuyZone& zone) const;
    int Progress() const { return data->GetMapProgress(0); }
    // The coin props the pool has made so far, flying or idle.
    std::vector<MovingObject*> CoinProps() const;

    std::unique_ptr<engine::PreferenceStore> store;
    engine::World world{engine::WorldSettings{.sceneLoadFrames = 1}};
    engine::ContentLibrary library{CORNERMART_SOURCE_DIR "/content", AllTypes(), world};
    engine::SilentAudioBackend audio;
    engine::NullHaptics haptics;
    RecordingAnalyticsClient analytics;
    DataManager* data = nullptr;
    Player* player = nullptr;
    int warnings = 0;

private:
    void BuildKit();
    void LoadScene(bool withPlayScreen);
};

}  // namespace zones_test
