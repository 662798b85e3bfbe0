#pragma once

#include <map>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

class Product;

// The pile of goods a character or vehicle carries. Goods jump in one by one to computed
// slots relative to the carrier and are taken out by product ID (the topmost of that kind),
// from the top, or all at once. Index 0 of the stack is the bottom.
//
// A good destroyed outside the pool (its scene torn down under the carrier) leaves a dead
// entry: every count reads the live goods only, and every change drops the dead entries first,
// so nothing gone is ever counted or handed out.
class StackCollector : public engine::Behaviour {
public:
    // Raised at the start of every Collect.
    engine::Event<> OnCollectObject;
    // Raised whenever a removal leaves the stack empty.
    engine::Event<> OnEmptyObject;

    // Hides the full marker.
    void Start() override;

    int Count() const;
    bool HasProduct() const { return Count() > 0; }
    bool IsEmpty() const { return Count() == 0; }
    // Every product ID carried at least once; only the keys mean anything (values are 0).
    std::map<int, int> CollectedIDs() const;
    // How many goods of that ID are carried.
    int CountOf(int id) const;
    // The good at stack index `index` (0 = bottom), or null.
    Product* At(int index) const;
    // The carrier keeps its carrying pose even with nothing in its arms.
    bool IsAlwayInCarryingState() const { return alwayInCarryingState; }
    engine::Transform* MaxObject() const { return maxObject.Get(); }

    // Overridable, in slot order.
    // Room for one more good.
    virtual bool CanCollect() const = 0;
    // The local slot of the next good (index = current count).
    virtual engine::Vector3 GetLocalPushPosition() const = 0;
    // Where the full marker stands, in the collector's space.
    virtual engine::Vector3 GetMaxPosition() const = 0;
    // Snaps every carried good to the slot of its index, cancelling its jump.
    virtual void ReorderObjects() = 0;
    // Puts one good on top. It does not test CanCollect: every caller does.
    virtual void Collect(Product* objectToCollect);
    virtual void SetUpgradeLevel(int level);

    // The caller owns what the pops return: it re-parents and moves them, or recycles them.
    // The topmost good of that ID; null, with nothing changed, when none is carried.
    Product* Pop(int id);
    Product* PopLast();
    // Everything, bottom first.
    std::vector<Product*> PopAll();
    // Recycles every carried good; no event, the full marker stays as it was.
    void Clear();
    void Vibrate();

    template <class R>
    static void Reflect(R& r) {
        Behaviour::Reflect(r);
        r.Field("maxObject", &StackCollector::maxObject);
        r.Field("canVibrate", &StackCollector::canVibrate);
        r.Field("timeCollect", &StackCollector::timeCollect);
        r.Field("alwayInCarryingState", &StackCollector::alwayInCarryingState);
    }

protected:
    // Shows the full marker exactly when the stack is full.
    void RefreshMaxObject();
    void HideMaxObject();

private:
    // Drops the entries of destroyed goods, snapping the rest to their slots.
    void DropDeadGoods();

    engine::Ref<engine::Transform> maxObject;
    bool canVibrate = false;
    float timeCollect = 0.3f;           // seconds of the jump into the stack
    bool alwayInCarryingState = false;  // sic: the field name content uses

    std::vector<engine::Ref<Product>> collectedObjects;
};
