/*
 * Hands bills to a player standing on the pile and seeds the pile once per save. A saved flag,
 * read after the base load, decides whether the starting bills are still due.
 */
#include "goods/MoneyContainer.h"

#include "foundation/PrefsExtension.h"
#include "goods/DeveloperMode.h"
#include "goods/Product.h"
#include "platform/input/Input.h"
#include "player/Player.h"

using NimloExtension::Common::PrefsExtension;

void MoneyContainer::Update() {
    if (DeveloperMode::Enabled() && engine::Input::GetKeyDown(engine::KeyCode::G)) {
        GenerateObject();
    }
}

void MoneyContainer::OnPlayerStay(Player& player) {
    ProductContainer::OnPlayerStay(player);
    // An empty pile gives null, and the player then collects nothing in this step.
    if (Product* bill = PopLastObject()) {
        player.Collect(bill);
    }
}

void MoneyContainer::Load() {
    DynamicPositionProductContainer::Load();
    // A copy: the goods generated below are saved under another key of this pile.
    const std::string key(SaveKey(GENERATE_FIRST_MONEY));
    // A pile without a save key could not remember the gift, so it gets no starting bills.
    if (key.empty() || PrefsExtension::GetBool(key, false)) {
        return;
    }
    GenerateObjects(defaultMoney);
    PrefsExtension::SetBool(key, true);
}
