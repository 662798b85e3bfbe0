#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace data_test {

// A wall clock that moves only when the test moves it.
class DrivenWallClock final : public engine::WallClock {
public:
    explicit DrivenWallClock(engine::DateTime start) : now(start) {}
    engine::DateTime Now() const override { return now; }
    void Advance(engine::TimeSpan span) { now = now + span; }

private:
    engine::DateTime now;
};

// A world with an empty in-memory save and a driven wall clock. The save is declared first so
// it outlives the world's objects.
class DataFixture {
public:
    DataFixture() {
        engine::PlayerPrefs::Use(store.get());
        auto clock = std::make_unique<DrivenWallClock>(
            engine::DateTime(2024, 5, 1, 9, 0, 0, engine::DateTimeKind::Local));
        wallClock = clock.get();
        world.SetWallClock(std::move(clock));
    }

    // A DataManager whose scene fields are set by `configure` before it wakes, as the content
    // sets them before a scene object's Awake.
    template <class Configure>
    DataManager* CreateStore(Configure configure) {
        engine::GameObject* object = world.CreateGameObject("DataManager");
        object->SetActive(false);
        DataManager* manager = object->AddComponent<DataManager>();
        configure(*manager);
        object->SetActive(true);
        return manager;
    }
    DataManager* CreateStore() {
        return CreateStore([](DataManager&) {});
    }

    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    engine::World world;
    DrivenWallClock* wallClock = nullptr;
};

// Records the store's argument-free events by name, in the order they were raised.
class EventLog {
public:
    EventLog() {
        for (const auto& [event, name] : Events()) {
            event->AddListener(this, [this, name = name] { raised.push_back(name); });
        }
    }
    ~EventLog() {
        for (const auto& [event, name] : Events()) {
            event->RemoveListener(this);
        }
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    int Count(const std::string& name) const {
        int count = 0;
        for (const std::string& entry : raised) {
            count += entry == name ? 1 : 0;
        }
        return count;
    }

    std::vector<std::string> raised;

private:
    static std::vector<std::pair<engine::Event<>*, std::string>> Events() {
        return {{&DataManager::OnCoinChange, "OnCoinChange"},
                {&DataManager::OnWarningMoneyEvent, "OnWarningMoneyEvent"},
                {&DataManager::OnUsedCoinNumChange, "OnUsedCoinNumChange"},
                {&DataManager::OnTurnOnOffJoystick, "OnTurnOnOffJoystick"},
                {&DataManager::OnActivePlayerSpeedBuff, "OnActivePlayerSpeedBuff"},
                {&DataManager::OnDeactivePlayerSpeedBuff, "OnDeactivePlayerSpeedBuff"},
                {&DataManager::OnActiveShelverSpeedBuff, "OnActiveShelverSpeedBuff"},
                {&DataManager::OnDeactiveShelverSpeedBuff, "OnDeactiveShelverSpeedBuff"},
                {&DataManager::OnActiveCustomerSpeedBuff, "OnActiveCustomerSpeedBuff"},
                {&DataManager::OnDeactiveCustomerSpeedBuff, "OnDeactiveCustomerSpeedBuff"}};
    }
};

// An upgrade whose level list has `levels` coin entries.
inline std::unique_ptr<UpgradeData> MakeUpgrade(const std::string& id, int levels) {
    auto upgrade = std::make_unique<UpgradeData>();
    upgrade->SetID(id);
    upgrade->SetUpgradeLevelDatas(std::vector<UpgradeLevel>(levels, UpgradeLevel{100}));
    return upgrade;
}

inline std::unique_ptr<HatData> MakeHat(const std::string& id) {
    auto hat = std::make_unique<HatData>();
    hat->SetID(id);
    return hat;
}

}  // namespace data_test
