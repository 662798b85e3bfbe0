/*
 * Finds the pairs of colliders that overlap, at least one being a trigger and at least one
 * belonging to a body, and tells the behaviours on both objects. A step refreshes shapes and
 * sweeps, collects the overlapping pairs, merges them with the contacts of the step before, then
 * sends the exits, and after them the enters and stays. Handlers may remove colliders in the
 * middle of this, so contacts are looked up again by key and id instead of being held. Slots
 * change when a collider leaves, while a serial stays with its entry.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ShapeOverlap.h"

namespace engine {

namespace {

// Live physics worlds, one per world; each leaves when its world's systems are destroyed, so
// a new world at the same address gets a new one.
std::vector<PhysicsWorld*>& Registry() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

// Gives the same key whichever way round the pair comes: serials 7 and 3 make 3 << 32 | 7, as do 3
// and 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
    const std::uint64_t low = std::min(a, b);
    const std::uint64_t high = std::max(a, b);
    return low << 32 | high;
}

bool KeyHas(std::uint64_t key, std::uint32_t serial) {
    return static_cast<std::uint32_t>(key >> 32) == serial ||
           static_cast<std::uint32_t>(key) == serial;
}

struct TriggerHook {
    void (Behaviour::*call)(Collider&);
    const char* name;
};
// In the order of PhysicsWorld::Report.
constexpr TriggerHook TRIGGER_HOOKS[] = {
    {&Behaviour::OnTriggerEnter, "OnTriggerEnter"},
    {&Behaviour::OnTriggerStay, "OnTriggerStay"},
    {&Behaviour::OnTriggerExit, "OnTriggerExit"},
};

}  // namespace

PhysicsWorld& PhysicsWorld::Of(World& world) {
    if (PhysicsWorld* found = Find(world)) {
        return *found;
    }
    // The system's copy of the pointer keeps the physics alive after this returns, so it lives as
    // long as the world keeps the system.
    auto physics = std::shared_ptr<PhysicsWorld>(new PhysicsWorld(world));
    world.AddSystem(SystemPhase::FixedStep, [physics] { physics->Step(); });
    return *physics;
}

// Null until Of has been called for this world; callers take that as having no physics and do
// nothing.
PhysicsWorld* PhysicsWorld::Find(const World& world) {
    for (PhysicsWorld* physics : Registry()) {
        if (&physics->world == &world) {
            return physics;
        }
    }
    return nullptr;
}

PhysicsWorld::PhysicsWorld(World& world) : world(world) {
    Registry().push_back(this);
}

PhysicsWorld::~PhysicsWorld() {
    std::erase(Registry(), this);
}

// Measures the colliders where they stand now, not as of the last step, and so goes over every
// entry instead of the grid. Triggers and solid colliders both count, and a negative radius is
// taken as 0.
std::vector<Collider*> PhysicsWorld::OverlapSphere(World& world, Vector3 centre, float radius) {
    const PhysicsWorld* physics = Find(world);
    if (!physics) {
        return {};
    }
    const ColliderShape probe = ColliderShape::Sphere(centre, std::max(0.0f, radius));
    const Bounds probeBounds = probe.WorldBounds();
    std::vector<std::pair<std::uint32_t, Collider*>> found;
    for (const Entry& entry : physics->entries) {
        const ColliderShape shape = entry.collider->WorldShape();
        if (shape.WorldBounds().Intersects(probeBounds) && ShapesOverlap(shape, probe)) {
            found.emplace_back(entry.serial, entry.collider);
        }
    }
    // Sorting by serial returns them in the order they joined; slot order would change with
    // removals.
    std::sort(found.begin(), found.end());
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (const auto& [serial, collider] : found) {
        colliders.push_back(collider);
    }
    return colliders;
}

// --- Membership ------------------------------------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
    if (collider.physicsSlot >= 0) {
        return;
    }
    collider.physicsSlot = static_cast<int>(entries.size());
    Entry entry;
    entry.collider = &collider;
    // A collider that leaves and comes back gets a new serial, and with it new pair keys.
    entry.serial = nextSerial++;
    entries.push_back(entry);
}

void PhysicsWorld::Remove(Collider& collider) {
    const int slot = collider.physicsSlot;
    if (slot < 0) {
        return;
    }
    const std::uint32_t serial = entries[slot].serial;
    // The last entry fills the gap and learns its new slot: of slots 0 to 4, removing 1 moves 4 to
    // 1.
    entries[slot] = entries.back();
    entries[slot].collider->physicsSlot = slot;
    entries.pop_back();
    // Must come after the move above, which writes the slot back when the removed entry is itself
    // the last.
    collider.physicsSlot = -1;

    // Take every contact of the collider out before telling anyone: a handler may remove
    // more colliders and so change these lists.
    std::vector<Contact> ended;
    // Exits still waiting in a running Dispatch go out now. They are marked, not erased, because
    // Dispatch is walking this list by index.
    for (Contact& contact : pendingExits) {
        if (!contact.exitSent && KeyHas(contact.key, serial)) {
            contact.exitSent = true;
            ended.push_back(contact);
        }
    }
    for (Contact& contact : contacts) {
        if (KeyHas(contact.key, serial)) {
            ended.push_back(std::move(contact));
        }
    }
    // The contacts moved out above are still matched here, as a move leaves the integer key in
    // place. Erasing keeps the rest in key order, which FindContact needs.
    std::erase_if(contacts, [serial](const Contact& c) { return KeyHas(c.key, serial); });
    for (const Contact& contact : ended) {
        SendExit(contact);
    }
}

void PhysicsWorld::AddBody(const GameObject& object) {
    // Kept in address order for the binary search in RefreshShape.
    bodyObjects.insert(std::upper_bound(bodyObjects.begin(), bodyObjects.end(), &object), &object);
    // Makes every entry look for its body again at the next refresh, since the new one may be the
    // body of colliders already here.
    ++bodyChanges;
}

void PhysicsWorld::RemoveBody(const GameObject& object) {
    const auto found = std::lower_bound(bodyObjects.begin(), bodyObjects.end(), &object);
    if (found != bodyObjects.end() && *found == &object) {
        bodyObjects.erase(found);
        ++bodyChanges;
    }
}

// --- Step ------------------------------------------------------------------------------------

void PhysicsWorld::Step() {
    if (stepping) {
        return;  // a trigger handler asked for a step; the running one is not finished
    }
    stepping = true;
    // The order matters: overlaps hold entry slots, which stay valid only because no handler runs
    // before Dispatch, and by then the contacts hold the colliders themselves.
    RefreshEntries();
    FindOverlaps();
    MergeContacts();
    Dispatch();
    stepping = false;
}

void PhysicsWorld::RefreshEntries() {
    entryBounds.resize(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& entry = entries[i];
        RefreshShape(entry);
        const GameObject* body = entry.body;
        // Read at every step, because switching the flag does not count as a shape change.
        entry.trigger = entry.collider->IsTrigger();
        entry.sweep = Vector3::Zero();
        // An entry's first step has no earlier centre to measure from, so it gets no sweep.
        if (body && entry.placed) {
            const Vector3 moved = entry.shape.center - entry.lastCenter;
            // A longer move counts as a jump: the shape is tested only where it stands, not along
            // the way.
            if (moved.SqrMagnitude() <= MAX_SWEEP * MAX_SWEEP) {
                entry.sweep = moved;
            }
        }
        entry.lastCenter = entry.shape.center;
        entry.placed = true;
        Bounds bounds = entry.shapeBounds;
        if (body) {
            // Covers the old place as well as the new: x from 5 to 6 after a move of +2 gives 3 to
            // 6, so the grid also finds what was passed.
            bounds.Encapsulate({bounds.min - entry.sweep, bounds.max - entry.sweep});
        }
        entryBounds[i] = bounds;
    }
    grid.Build(entryBounds);
}

void PhysicsWorld::RefreshShape(Entry& entry) const {
    const Collider& collider = *entry.collider;
    const std::uint32_t transformChanges = collider.GetTransform().WorldChanges();
    // The shape and body are kept only while the transform, the collider's own values and the set
    // of bodies are all unchanged.
    if (entry.placed && entry.transformChanges == transformChanges &&
        entry.shapeChanges == collider.shapeChanges && entry.bodyChanges == bodyChanges) {
        return;
    }
    const GameObject* body = nullptr;
    // One walk gives both the pose and the body: the first visited object with a body is kept, and
    // later ones do not replace it.
    const WorldPose pose = WorldPose::Of(collider.GetTransform(), [&](const Transform& node) {
        const GameObject* object = &node.GetGameObject();
        if (!body && std::binary_search(bodyObjects.begin(), bodyObjects.end(), object)) {
            body = object;
        }
    });
    entry.shape = collider.ShapeAt(pose);
    entry.shapeBounds = entry.shape.WorldBounds();
    entry.body = body;
    entry.transformChanges = transformChanges;
    entry.shapeChanges = collider.shapeChanges;
    entry.bodyChanges = bodyChanges;
}

void PhysicsWorld::FindOverlaps() {
    overlaps.clear();
    // Stamps are slot + 1, so 0 means not yet visited and the list needs no clearing between
    // colliders. A slot that the grid names twice is tested once.
    visitStamp.assign(entries.size(), 0);
    for (std::uint32_t self = 0; self < entries.size(); ++self) {
        const Entry& mine = entries[self];
        if (!mine.body) {
            continue;  // pairs without a body never report, so only bodies look around
        }
        const std::uint32_t stamp = self + 1;
        grid.Query(entryBounds[self], [&](std::uint32_t other) {
            if (other == self || visitStamp[other] == stamp) {
                return;
            }
            visitStamp[other] = stamp;
            const Entry& theirs = entries[other];
            if (theirs.body && other < self) {
                return;  // a pair of bodies is taken up from its lower slot
            }
            // The body of `mine` is not null here, so a collider without a body never matches it.
            if (theirs.body == mine.body) {
                return;  // parts of one body never meet each other
            }
            // The cheap box test comes before the exact one. Only relative motion counts: sweeps
            // of +2 and -1 are tested as 3, and equal sweeps cancel to 0.
            if ((!mine.trigger && !theirs.trigger) ||
                !entryBounds[self].Intersects(entryBounds[other]) ||
                !ShapesOverlapAlong(mine.shape, mine.sweep - theirs.sweep, theirs.shape)) {
                return;
            }
            // The lower serial goes first, so a contact's two sides do not depend on the current
            // slots.
            const bool mineFirst = mine.serial < theirs.serial;
            overlaps.push_back({PairKey(mine.serial, theirs.serial), mineFirst ? self : other,
                                mineFirst ? other : self});
        });
    }
    // MergeContacts needs this list in the same key order as the contacts.
    std::sort(overlaps.begin(), overlaps.end(),
              [](const Overlap& a, const Overlap& b) { return a.key < b.key; });
}

void PhysicsWorld::MergeContacts() {
    mergedContacts.clear();
    std::size_t old = 0;
    std::size_t found = 0;
    // Walks both sorted lists together, taking the smaller key each time: old keys 1, 2 and found
    // keys 2, 3 make 1 exit, 2 stay and 3 enter.
    while (old < contacts.size() || found < overlaps.size()) {
        if (found == overlaps.size() ||
            (old < contacts.size() && contacts[old].key < overlaps[found].key)) {
            pendingExits.push_back(std::move(contacts[old++]));
        } else if (old == contacts.size() || overlaps[found].key < contacts[old].key) {
            const Overlap& overlap = overlaps[found++];
            Contact contact{overlap.key, nextContactId++, entries[overlap.first].collider,
                            entries[overlap.second].collider};
            // Reports carry key and id, not a pointer, because a handler may end the contact
            // before its turn.
            reports.push_back({contact.key, contact.id, true});
            mergedContacts.push_back(std::move(contact));
        } else {
            reports.push_back({contacts[old].key, contacts[old].id, false});
            mergedContacts.push_back(std::move(contacts[old++]));
            ++found;
        }
    }
    // The merged list is already in key order, and swapping keeps both buffers for the next step.
    contacts.swap(mergedContacts);
}

// --- Dispatch --------------------------------------------------------------------------------

void PhysicsWorld::Dispatch() {
    // Indexes, not iterators: handlers append nothing here, but may mark exits as sent.
    for (std::size_t i = 0; i < pendingExits.size(); ++i) {
        // Remove has already sent this one, called from an earlier handler.
        if (pendingExits[i].exitSent) {
            continue;
        }
        // Marked before the call, so a handler that removes one of the two colliders does not send
        // this exit again.
        pendingExits[i].exitSent = true;
        const Contact ended = pendingExits[i];
        SendExit(ended);
    }
    pendingExits.clear();
    for (std::size_t i = 0; i < reports.size(); ++i) {
        const StandingReport report = reports[i];
        // A new contact gets Enter and Stay in the same step; if an Enter handler ends it, the
        // Stay finds no contact and is dropped.
        if (report.entering) {
            SendStanding(Report::Enter, report.key, report.id);
        }
        SendStanding(Report::Stay, report.key, report.id);
    }
    reports.clear();
}

// Null once the contact has ended; the id tells it from another contact of the same pair. The
// pointer must not be kept across a handler call, which may change the list.
PhysicsWorld::Contact* PhysicsWorld::FindContact(std::uint64_t key, std::uint64_t id) {
    const auto found = std::lower_bound(
        contacts.begin(), contacts.end(), key,
        [](const Contact& contact, std::uint64_t wanted) { return contact.key < wanted; });
    return found != contacts.end() && found->key == key && found->id == id ? &*found : nullptr;
}

// Calls one hook on the first `limit` components of `self`'s object, skipping those that are not
// behaviours. `beforeEach` gets the component's index just before its call and ends the round by
// returning false. The object, `other` and the current component count are checked again on each
// turn, since the last handler may have destroyed any of them.
template <class BeforeEach>
void PhysicsWorld::CallSide(Report report, const Ref<Collider>& self, const Ref<Collider>& other,
                            std::size_t limit, BeforeEach beforeEach) {
    if (!self || !other) {
        return;  // destroyed outright; its own leaving has already told what it could
    }
    const Ref<GameObject> object(&self->GetGameObject());
    const auto& components = object->Components();
    // Behaviours added by a handler hear from the next report on.
    const std::size_t count = std::min(limit, components.size());
    const TriggerHook& hook = TRIGGER_HOOKS[static_cast<int>(report)];
    for (std::size_t i = 0; i < count && object && i < components.size(); ++i) {
        auto* behaviour = Behaviour::From(components[i].get());
        if (!behaviour) {
            continue;
        }
        if (!other || !beforeEach(i)) {
            return;
        }
        try {
            (behaviour->*hook.call)(*other);
        } catch (const std::exception& error) {
            // As with the world's own hooks: one faulty script is logged, the step goes on.
            Debug::LogError(std::string(hook.name) + " of " + behaviour->Type().Name() + " on '" +
                            object->Path() + "' failed: " + error.what());
        }
    }
}

// Exit goes only as far as Enter came on each side: if a round was cut short after component 1,
// the count is 2 and only components 0 and 1 are called.
void PhysicsWorld::SendExit(const Contact& contact) {
    const auto always = [](std::size_t) { return true; };
    CallSide(Report::Exit, contact.first, contact.second, contact.firstTold, always);
    CallSide(Report::Exit, contact.second, contact.first, contact.secondTold, always);
}

void PhysicsWorld::SendStanding(Report report, std::uint64_t key, std::uint64_t id) {
    for (const bool firstSide : {true, false}) {
        // Looked up afresh before every call: any handler may have ended the contact.
        Contact* contact = FindContact(key, id);
        if (!contact) {
            return;
        }
        const Ref<Collider> self = firstSide ? contact->first : contact->second;
        const Ref<Collider> other = firstSide ? contact->second : contact->first;
        auto told = [firstSide](Contact& c) -> std::size_t& {
            return firstSide ? c.firstTold : c.secondTold;
        };
        CallSide(report, self, other, EVERY_COMPONENT, [&](std::size_t index) {
            Contact* standing = FindContact(key, id);
            if (standing && report == Report::Enter) {
                // Written before the call, so that if this very handler ends the contact, the Exit
                // sent from inside it includes this behaviour.
                told(*standing) = index + 1;
            }
            return standing != nullptr;
        });
        // The contact outlived the whole Enter round, so the limit is lifted and its Exit will
        // also reach components added later.
        if (Contact* standing = FindContact(key, id); standing && report == Report::Enter) {
            told(*standing) = EVERY_COMPONENT;
        }
    }
}

}  // namespace engine
