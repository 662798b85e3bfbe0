/*
 * Builds a small running game around the "Fixture Zones" scene and gives tests the moves they need
 * on its buy zones. The constructor points the static services at this object's own store, audio,
 * haptics and library, then builds the kit, then loads the scene, whose objects rely on both.
 * After that the tests drive time themselves through Step, and the destructor quits the world
 * before it takes the services away.
 */
#include "progression/ZoneWorld.h"

#include "foundation/ReflectedField.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/haptics/Haptics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/CameraController.h"
#include "services/AudioManager.h"
#include "services/LogEventManager.h"
#include "services/RemoteConfigManager.h"

namespace zones_test {

namespace {

// A spot clear of the zones, where the player starts and where StepOff puts it back.
const engine::Vector3 AWAY(0, 0, -20);

}  // namespace

// An empty folder gives a store that lives only in memory, so nothing carries over to another
// ZoneWorld.
ZoneWorld::ZoneWorld(const std::filesystem::path& saveFolder, bool withPlayScreen)
    : store(saveFolder.empty() ? engine::PreferenceStore::InMemory()
                               : engine::PreferenceStore::Open(saveFolder)) {
    engine::PlayerPrefs::Use(store.get());
    engine::Audio::SetBackend(&audio);
    engine::Haptics::SetBackend(&haptics);
    engine::Resources::SetSource(&library);
    world.Scenes().SetSource(&library);
    DataManager::OnWarningMoneyEvent.AddListener(this, [this] { ++warnings; });
    BuildKit();
    LoadScene(withPlayScreen);
}

ZoneWorld::~ZoneWorld() {
    DataManager::OnWarningMoneyEvent.RemoveListener(this);
    // Quit comes while the store is still open and the services are attached, so whatever runs on
    // quitting can use them. The static pointers are cleared afterwards because the objects behind
    // them die with this one.
    world.Quit();
    store->Close();
    engine::PlayerPrefs::Use(nullptr);
    engine::Resources::SetSource(nullptr);
    engine::Haptics::SetBackend(nullptr);
    engine::Audio::SetBackend(nullptr);
}

void ZoneWorld::BuildKit() {
    engine::GameObject* kit = world.CreateGameObject("Kit");
    world.DontDestroyOnLoad(*kit);
    // Inactive until the parts are added and the mixer is set, so that none of them starts in a
    // half-built kit.
    kit->SetActive(false);
    kit->AddComponent<NimloExtension::Common::PoolObjects>();
    data = kit->AddComponent<DataManager>();
    kit->AddComponent<GameManager>();
    auto* sound = kit->AddComponent<AudioManager>();
    SetReflectedField<engine::AudioMixer*>(
        *sound, "mainMixer", library.FindAsset<engine::AudioMixer>("audio/MainMixer"));
    kit->AddComponent<LogEventManager>();
    kit->SetActive(true);
    // Debug output stays as the test runner has it.
    engine::Debug::SetEnabled(true);
    kit->AddComponent<RemoteConfigManager>()->SetIsFetchComplete(true);
}

// A separate void function because fatal assertions return from where they stand, which a
// constructor does not allow. After a failure here the constructor still completes and `player`
// may be null.
void ZoneWorld::LoadScene(bool withPlayScreen) {
    if (withPlayScreen) {
        // A map's zones find its play screen on their first frame; kept through the load so
        // that it is there before them.
        engine::GameObject* screen = engine::Resources::LoadTemplate("prefabs/ui/PlayGUI");
        ASSERT_NE(screen, nullptr);
        world.DontDestroyOnLoad(*world.Instantiate(*screen));
    }
    auto operation = world.Scenes().LoadSceneAsync("Fixture Zones");
    ASSERT_TRUE(operation);
    // Bounded, so a load that never finishes fails the assertion below and does not hang the test.
    for (int frame = 0; frame < 30 && !operation->IsDone(); ++frame) {
        world.Frame(STEP);
    }
    ASSERT_TRUE(operation->IsDone());
    world.CreateGameObject("Cameras")->AddComponent<CameraController>();
    engine::GameObject* playerTemplate = engine::Resources::LoadTemplate("prefabs/player/Player");
    ASSERT_NE(playerTemplate, nullptr);
    player = world.Instantiate(*playerTemplate, AWAY, engine::Quaternion::Identity())
                 ->GetComponent<Player>();
    ASSERT_NE(player, nullptr);
    world.Frame(STEP);  // the zones' first frame: they load
}

// Only moves the player; the zone can notice it on the next Step.
void ZoneWorld::StandOn(const BuyZone& zone) {
    player->GetTransform().SetPosition(zone.GetTransform().Position());
}

void ZoneWorld::StepOff() {
    player->GetTransform().SetPosition(AWAY);
    // One step lets the zone see the player leave, so a later StandOn counts as a new entry.
    Step();
}

void ZoneWorld::Step(int steps) {
    for (int step = 0; step < steps; ++step) {
        world.Frame(STEP);
    }
}

// The grace steps are not counted: a zone bought on its 7th paying step returns 7 after 32 steps
// in all. A zone bought during the grace or earlier returns 0, and one still unpaid returns
// `limit`, so callers should check IsBought.
int ZoneWorld::BuyOut(BuyZone& zone, int limit) {
    StandOn(zone);
    Step(GRACE_STEPS);
    int paying = 0;
    while (!zone.IsBought() && paying < limit) {
        Step();
        ++paying;
    }
    return paying;
}

std::string ZoneWorld::Key(const char* prefix, const BuyZone& zone) const {
    return prefix + const_cast<BuyZone&>(zone).Identifier()->UniqueID();
}

std::vector<MovingObject*> ZoneWorld::CoinProps() const {
    std::vector<MovingObject*> props;
    for (MovingObject* prop : world.FindObjectsOfType<MovingObject>(true)) {
        // Matches at position 0 only, so the name must begin with "CoinProp" but may go on after
        // it.
        if (prop->GetGameObject().Name().rfind("CoinProp", 0) == 0) {
            props.push_back(prop);
        }
    }
    return props;
}

}  // namespace zones_test
