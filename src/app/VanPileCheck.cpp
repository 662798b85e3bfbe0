/*
 * Runs one rule over every map: `Check` hands `CheckMap` to the shared map walker, and `CheckMap`
 * looks at the pile of each van found in the world it is given. Nothing is filled to find out; the
 * pile's type alone decides.
 */
#include "app/VanPileCheck.h"

#include "app/MapRuleCheck.h"
#include "goods/FixedPositionProductContainer.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "vehicles/TransitCar.h"

std::vector<engine::ContentProblem> VanPileCheck::Check(const std::filesystem::path& contentRoot,
                                                        const engine::TypeRegistry& registry) {
    return MapRuleCheck::EveryMap(contentRoot, registry, &CheckMap);
}

std::vector<engine::ContentProblem> VanPileCheck::CheckMap(engine::World& world,
                                                           const std::string& file) {
    std::vector<engine::ContentProblem> problems;
    for (const TransitCar* van : world.FindObjectsOfType<TransitCar>(true)) {
        const ProductContainer* pile = van->Container();
        // The cast gives null both for a pile of another type and for no pile at all, so both
        // cases fall through to the report, where `pile` is tested again to choose the message.
        if (dynamic_cast<const FixedPositionProductContainer*>(pile)) {
            continue;
        }
        problems.push_back(
            {file, van->GetGameObject().Path(), "TransitCar.container",
             pile ? "the van's pile " + pile->GetGameObject().Path() +
                        " is not a FixedPositionProductContainer: a pile without a capacity "
                        "would be filled for ever"
                  : std::string("the van has no pile to fill")});
    }
    return problems;
}
