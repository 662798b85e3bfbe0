#include "vehicles/MapCar.h"

#include <string>

#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "player/Player.h"
#include "ui/PlayGUI.h"
#include "vehicles/Car.h"

const char* MapCar::StateName(State state) {
    switch (state) {
        case State::Idle:
            return "idle";
        case State::Filling:
            return "filling";
        case State::Leaving:
            return "leaving";
    }
    return "idle";
}

void MapCar::Start() {
    // Reaching the car is what opens the next mart, whether or not the player ever boards.
    if (DataManager* data = DataManager::Ins()) {
        data->UnlockMap(mapIndex);
    }
    if (auto* screen =
            NimloExtension::Common::ServiceLocator::Instance()->GetService<PlayGUI>(false)) {
        screen->RefreshMartIncomeButton();
    }
    SpawnPopup();
    if (UIProgress* ring = currentPopup.Get()) {
        ring->StopProgress();
    }
}

void MapCar::SpawnPopup() {
    auto* screen = NimloExtension::Common::ServiceLocator::Instance()->GetService<PlayGUI>(false);
    if (!screen || !popupPrefab) {
        return;
    }
    engine::Transform* over = popupFollowPosition ? popupFollowPosition.Get() : &GetTransform();
    UIProgress* ring = screen->SpawnControlPositionUI<UIProgress>(popupPrefab.Get(), over);
    currentPopup = ring;
    // The ring's caption is the car's sign: it names the mart it goes to.
    if (engine::Text* sign = ring ? ring->GetComponentInChildren<engine::Text>() : nullptr) {
        sign->SetText(SignText(mapIndex));
    }
}

std::string MapCar::SignText(int mapIndex) {
    return "To Mart " + std::to_string(mapIndex + 1);
}

// t = 0 the ring grows and starts to fill; t = timeWait it is full and the car leaves. An
// exit before then empties the ring and its completion never comes.
void MapCar::OnPlayerEnter(Player& player) {
    if (state == State::Leaving) {
        return;
    }
    stayingPlayer = &player;
    state = State::Filling;
    const engine::Ref<MapCar> self(this);
    UIProgress* ring = currentPopup.Get();
    if (!ring) {
        // Without a ring to watch (no play screen), the wait is the ring's all the same.
        engine::Tweens::Kill(engine::TweenId(InstanceId()), false);
        engine::Tweens::DelayedCall(timeWait, [self] {
            if (self) {
                self->GoToNextMap();
            }
        }).SetId(engine::TweenId(InstanceId()));
        return;
    }
    ring->ScaleUp();
    ring->StartProgress(timeWait, [self] {
        if (self) {
            self->GoToNextMap();
        }
    });
}

// The player's vanishing also reports an exit; by then the car is leaving and keeps going.
void MapCar::OnPlayerExit(Player&) {
    if (state == State::Leaving) {
        return;
    }
    stayingPlayer.Reset();
    state = State::Idle;
    engine::Tweens::Kill(engine::TweenId(InstanceId()), false);
    if (UIProgress* ring = currentPopup.Get()) {
        ring->ScaleDown();
        ring->StopProgress();
    }
}

void MapCar::GoToNextMap() {
    if (state == State::Leaving) {
        return;
    }
    if (!GameManager::MapExists(mapIndex)) {
        engine::Debug::LogWarning("MapCar on '" + GetGameObject().Path() + "': there is no map " +
                                  std::to_string(mapIndex) + " to drive to, so the player stays");
        if (UIProgress* ring = currentPopup.Get()) {
            ring->StopProgress();
        }
        return;
    }
    state = State::Leaving;
    currentPopup.Recyle();
    if (Player* player = stayingPlayer.Get()) {
        player->GoToNextMap();
    }
    const int target = mapIndex;
    const auto load = [target] {
        if (GameManager* game = GameManager::Ins()) {
            game->LoadMap(target);
        }
    };
    if (car) {
        car->Leave(load);
    } else {
        load();
    }
}

float MapCar::Fill() const {
    const UIProgress* ring = currentPopup.Get();
    const engine::Image* image = ring ? ring->ProgressImage() : nullptr;
    return image ? image->FillAmount() : 0.0f;
}
