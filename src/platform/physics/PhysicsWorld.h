#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/UniformGrid.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class World;

// The trigger physics of one world.
//
// Requirements: every physics step, find the pairs of enabled colliders of active objects that
// touched during the step and report (one is a trigger, one belongs to a body); tell both
// objects Enter on the step a pair starts, Stay on every step it lasts (the Enter step too),
// Exit on the first step it does not, or at once when one of its colliders leaves the world.
// Handlers may disable, deactivate or destroy anything while they are called.
//
// Assumptions: few bodies and many still zones on a flat floor; nothing is moved by the
// physics itself. No steps run at time scale 0, so nothing is reported then. Bodies move at
// most MAX_SWEEP metres per step; a longer jump is a teleport.
//
// Algorithm: (1) refresh the world shape and body membership of every collider whose shape,
// transform chain or set of bodies changed since the last step (most zones stand still and
// keep theirs); (2) put every
// collider into a uniform grid over x/z, a body's collider with the path it travelled since
// the last step; (3) for each collider of a body, test the colliders sharing its cells (static
// pairs are never looked at, so cost follows the pairs near bodies), along that path, so a fast
// body cannot pass through a thin zone between two steps unseen; (4) merge the sorted overlap
// list with the contact list of the last step into exits, enters and stays; (5) only then call
// the behaviours, re-checking before each call that the contact still stands, since an
// earlier handler may have ended it.
//
// Data: colliders in a dense array (each knows its slot); contacts sorted by the pair of
// registration serials, so reports come in the same order every run; exits of the step
// waiting for dispatch, which a collider leaving the world sends at once instead.
//
// Order of one dispatch: the step's exits; then pair by pair, Enter to both objects if the pair
// is new, then Stay to both. Each object's behaviours hear it in component order.
class PhysicsWorld {
public:
    // Metres per step; a body that moved farther was placed, not moved, and is not swept.
    static constexpr float MAX_SWEEP = 3.0f;

    // The world's physics, made on first use; it steps in SystemPhase::FixedStep, after the
    // behaviours' FixedUpdate. It lives as long as the world.
    static PhysicsWorld& Of(World& world);
    // The world's physics if it was ever made.
    static PhysicsWorld* Find(const World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Every enabled collider of an active object whose volume touches the sphere, triggers
    // included, where the objects stand now.
    static std::vector<Collider*> OverlapSphere(World& world, Vector3 centre, float radius);

    // One physics step: overlaps, then the trigger calls. The FixedStep system calls it; tools
    // and benchmarks may call it to step the physics alone.
    void Step();

    // Edge of the broad-phase cells in metres [Limit: > 0]; about the size of a zone.
    float CellSize() const { return grid.CellSize(); }
    void SetCellSize(float metres) { grid.SetCellSize(metres); }
    std::size_t ColliderCount() const { return entries.size(); }
    std::size_t BodyCount() const { return bodyObjects.size(); }
    // Pairs that touched at the last step and still stand.
    std::size_t ContactCount() const { return contacts.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Entry {
        Collider* collider = nullptr;
        std::uint32_t serial = 0;
        // Made again at a step only when the collider, its transform or one above it
        // changed, or a body came or went, since they were made.
        ColliderShape shape;
        Bounds shapeBounds;                // of the shape, without a body's path
        const GameObject* body = nullptr;  // the nearest object up the chain with a body
        std::uint32_t transformChanges = 0;
        std::uint32_t shapeChanges = 0;
        std::uint32_t bodyChanges = 0;
        // Refreshed at every step.
        bool trigger = false;
        Vector3 sweep;        // how far a body's shape moved since the last step
        Vector3 lastCenter;   // where the shape was at the last step
        bool placed = false;  // false until the first step after joining
    };
    struct Overlap {
        std::uint64_t key;
        std::uint32_t first;  // entry slots; first has the lower serial
        std::uint32_t second;
    };
    struct Contact {
        std::uint64_t key;  // lower serial in the high half
        std::uint64_t id;   // unique per contact, so a later contact of the same pair differs
        Ref<Collider> first;
        Ref<Collider> second;
        // How many of each object's components were offered the Enter (EVERY_COMPONENT once
        // it went round them all): the Exit goes to those and no others, so a contact ended
        // by a handler halfway through the Enter leaves no behaviour with an odd count.
        std::size_t firstTold = 0;
        std::size_t secondTold = 0;
        bool exitSent = false;
    };
    struct StandingReport {
        std::uint64_t key;
        std::uint64_t id;
        bool entering;
    };
    enum class Report { Enter, Stay, Exit };
    static constexpr std::size_t EVERY_COMPONENT = static_cast<std::size_t>(-1);

    explicit PhysicsWorld(World& world);

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void AddBody(const GameObject& object);
    void RemoveBody(const GameObject& object);

    void RefreshEntries();
    // Makes the entry's shape and body again unless nothing they depend on changed.
    void RefreshShape(Entry& entry) const;
    void FindOverlaps();
    void MergeContacts();
    void Dispatch();

    Contact* FindContact(std::uint64_t key, std::uint64_t id);
    void SendExit(const Contact& contact);
    void SendStanding(Report report, std::uint64_t key, std::uint64_t id);
    // Calls the behaviours among the first `limit` components of `self`'s object, disabled
    // ones too, asking beforeEach(index) first; it stops when that answers false.
    template <class BeforeEach>
    void CallSide(Report report, const Ref<Collider>& self, const Ref<Collider>& other,
                  std::size_t limit, BeforeEach beforeEach);

    World& world;
    UniformGrid grid;
    std::vector<Entry> entries;
    std::vector<Bounds> entryBounds;  // entries' bounds for the grid, a body's path included
    std::vector<const GameObject*> bodyObjects;  // sorted; an object with two bodies twice
    std::uint32_t bodyChanges = 0;               // grows as bodies come and go
    std::uint32_t nextSerial = 1;
    std::uint64_t nextContactId = 1;
    bool stepping = false;

    std::vector<std::uint32_t> visitStamp;  // per entry: 1 + the last body slot that saw it
    std::vector<Overlap> overlaps;          // found in this step
    std::vector<Contact> contacts;          // standing, sorted by key
    std::vector<Contact> mergedContacts;    // scratch for the merge
    std::vector<Contact> pendingExits;      // ended in this step, not yet told
    std::vector<StandingReport> reports;    // Enter and Stay of this step, in key order
};

}  // namespace engine
