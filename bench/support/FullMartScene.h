#pragma once

#include <vector>

#include "platform/core/World.h"
#include "platform/render/PrimitivePart.h"

namespace bench {

// A full mart seen through the game's follow camera: a floor of tiles, shelves, piles of milk
// cartons and bread (three parts each, with shadows), a see-through zone or two and a player.
class FullMartScene {
public:
    explicit FullMartScene(int goods);

    engine::World world;

private:
    void Add(engine::Vector3 position, std::vector<engine::PrimitivePart> parts, bool castShadow);
};

}  // namespace bench
