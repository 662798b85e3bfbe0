/*
 * Maintains a tree of local positions, rotations and scales, and derives world values from them on
 * demand. Position, Rotation and LossyScale keep their result, flagged in kept, until WorldMoved
 * drops it for the node and everything below. The unseen flag cuts that walk short: under an
 * unseen node all others are unseen too, with nothing kept. A read therefore has to clear the flag
 * up to the root, or a later move of an ancestor would stop early and leave a stale value below.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

namespace {

// Component-wise division that maps a zero scale to zero instead of infinity.
Vector3 Unscale(Vector3 value, Vector3 scale) {
    auto divide = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return Vector3(divide(value.x, scale.x), divide(value.y, scale.y), divide(value.z, scale.z));
}

// Bit for bit, so that a write of the same value keeps the world values and a write of -0 over
// 0 does not.
template <class Value>
bool SameBits(const Value& a, const Value& b) {
    return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

}  // namespace

void Transform::SetLocalPosition(Vector3 value) {
    if (!SameBits(localPosition, value)) {
        localPosition = value;
        WorldMoved();
    }
}

void Transform::SetLocalRotation(Quaternion value) {
    if (!SameBits(localRotation, value)) {
        localRotation = value;
        WorldMoved();
    }
}

void Transform::SetLocalScale(Vector3 value) {
    if (!SameBits(localScale, value)) {
        localScale = value;
        WorldMoved();
    }
}

void Transform::WorldMoved() {
    if (unseen) {
        return;  // and so is everything below
    }
    unseen = true;
    kept = 0;
    // Counts moves since a read, not writes: three writes with no read between them add one.
    ++worldChanges;
    for (Transform* child : children) {
        child->WorldMoved();
    }
}

void Transform::MarkSeen() const {
    // Can stop at the first seen node, because its ancestors are seen as well.
    for (const Transform* node = this; node && node->unseen; node = node->parent) {
        node->unseen = false;
    }
}

std::uint32_t Transform::WorldChanges() const {
    // Reading the counter marks the node seen, so that the next move is counted again.
    MarkSeen();
    return worldChanges;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotation, then offset: with scale 2, no rotation and position (10, 0, 0), the
    // point (1, 0, 0) becomes (12, 0, 0).
    const Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes the steps in reverse, starting from the root's end of the chain.
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    return Unscale(Quaternion::Inverse(localRotation) * (inParent - localPosition), localScale);
}

Vector3 Transform::InverseTransformDirection(Vector3 world) const {
    // Rotation only, so scale does not affect the result, unlike InverseTransformVector.
    return Quaternion::Inverse(Rotation()) * world;
}

Vector3 Transform::TransformVector(Vector3 local) const {
    // No offset is added, since a vector has no place of its own.
    const Vector3 inParent = localRotation * Vector3::Scale(localScale, local);
    return parent ? parent->TransformVector(inParent) : inParent;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    const Vector3 inParent = parent ? parent->InverseTransformVector(world) : world;
    return Unscale(Quaternion::Inverse(localRotation) * inParent, localScale);
}

Vector3 Transform::Position() const {
    if (!(kept & KEPT_POSITION)) {
        // Needed here because TransformPoint works from local values and marks no ancestor as
        // seen.
        MarkSeen();
        worldPosition = parent ? parent->TransformPoint(localPosition) : localPosition;
        kept |= KEPT_POSITION;
    }
    return worldPosition;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    if (!(kept & KEPT_ROTATION)) {
        MarkSeen();
        worldRotation = parent ? parent->Rotation() * localRotation : localRotation;
        kept |= KEPT_ROTATION;
    }
    return worldRotation;
}

void Transform::SetRotation(Quaternion world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? Quaternion::Inverse(parent->Rotation()) * world : world);
}

Vector3 Transform::LossyScale() const {
    if (!(kept & KEPT_SCALE)) {
        MarkSeen();
        // A product per axis that leaves rotation out.
        worldScale = parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale;
        kept |= KEPT_SCALE;
    }
    return worldScale;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
    const Vector3 direction = worldTarget - Position();
    // A target at the transform's own position gives no direction, so the rotation stays.
    if (direction.SqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(direction, up));
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // A parent from the node's own subtree would close a loop, and walks up to the root would
    // never end.
    if (newParent == parent || newParent == this || (newParent && newParent->IsChildOf(*this))) {
        return;
    }
    GameObject& object = GetGameObject();
    World& world = GetWorld();
    // Read before the move, as OnActiveChanged needs the state from the old place in the tree.
    const bool wasAwake = world.IsLive(object) && object.ActiveInHierarchy();
    // World values have to be taken while the old parent is still attached.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    Detach();
    Attach(newParent);
    if (newParent) {
        world.SetSceneOfTree(object, newParent->GetGameObject().SceneHandle());
    }
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 4 under a parent scaled by 2 gives a local scale of 2.
        SetLocalScale(parent ? Unscale(scale, parent->LossyScale()) : scale);
    }
    world.OnActiveChanged(object, wasAwake);
}

void Transform::Attach(Transform* newParent, int siblingIndex) {
    // Does not leave an old parent's child list; Detach has to come first.
    parent = newParent;
    GameObject::HierarchyChanged();
    WorldMoved();
    if (!parent) {
        return;
    }
    auto& siblings = parent->children;
    // A negative or too large index means the end of the list.
    if (siblingIndex < 0 || siblingIndex >= static_cast<int>(siblings.size())) {
        siblings.push_back(this);
    } else {
        siblings.insert(siblings.begin() + siblingIndex, this);
    }
}

void Transform::Detach() {
    if (parent) {
        std::erase(parent->children, this);
        parent = nullptr;
        GameObject::HierarchyChanged();
        WorldMoved();
    }
}

Transform& Transform::Root() {
    Transform* node = this;
    while (node->parent) {
        node = node->parent;
    }
    return *node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* node = this; node; node = node->parent) {
        // The node itself counts, so IsChildOf is true for the same transform.
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children[static_cast<std::size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children) {
        if (child->GetGameObject().Name() == head) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // Children may share a name: for "A/B" the search moves on to the next "A" when the
            // first has no "B".
            if (Transform* found = child->Find(path.substr(slash + 1))) {
                return found;
            }
        }
    }
    return nullptr;
}

std::size_t Transform::SiblingsCount() const {
    return parent ? parent->children.size() : 1;
}

int Transform::GetSiblingIndex() const {
    if (!parent) {
        return 0;
    }
    const auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent) {
        return;
    }
    // Detach clears parent, so it is remembered here.
    Transform* owner = parent;
    Detach();
    // The size no longer includes this node: among three siblings, index 9 becomes 2, the last
    // place. A negative index becomes 0 instead of meaning the end, as it would in Attach.
    Attach(owner, std::clamp(index, 0, static_cast<int>(owner->children.size())));
}

}  // namespace engine
