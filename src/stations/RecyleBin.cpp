#include "stations/RecyleBin.h"

#include "goods/Product.h"
#include "goods/StackCollector.h"
#include "player/Player.h"

void RecyleBin::Recyle(StackCollector& collector) {
    Product* thrown = collector.PopLast();
    if (!thrown) {
        return;
    }
    // The bin owns the good now: it must not ride along with the carrier while in the air.
    thrown->GetTransform().SetParent(&GetTransform());
    const engine::Transform* point = collectPoint.Get();
    thrown->WorldRecyleJump(point ? point->Position() : GetTransform().Position(), THROW_SECONDS);
}

void RecyleBin::OnPlayerStay(Player& player) {
    if (StackCollector* collector = player.Collector()) {
        Recyle(*collector);
    }
}
