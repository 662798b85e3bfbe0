#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are composed from the chain of parents (scale, then rotation, then translation
// at each level) when first asked for and kept until this transform or one above it moves, so
// most of the mart, which stands still, is not composed again every frame. A kept value is the
// very number a fresh composition gives.
//
// Invariant: a transform not read since it last moved ("unseen") has only unseen transforms
// below it, so a move stops walking down where it meets one, and reading a transform marks it
// and every transform above it seen.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value);
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value);
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value);
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // The product of the scales up the chain; exact only without rotated non-uniform scale,
    // as in the common engines.
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const;
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
    void Rotate(Vector3 eulerDegrees) {
        SetLocalRotation(localRotation * Quaternion::Euler(eulerDegrees));
    }
    void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

    Transform* Parent() const { return parent; }
    // Keeps the world pose by default, as the common engines do. Activation follows the new
    // parent: moving under an inactive parent deactivates the subtree.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;
    const std::vector<Transform*>& Children() const { return children; }
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform* GetChild(int index) const;
    // A child by name or by path ("Arm/Hand"), searching below this transform only.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingsCount()) - 1); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Grows each time the world pose of this transform may have changed (it or a transform
    // above it moved or was reparented): a caller that keeps something computed from the pose
    // may keep it while the count it read stays the same.
    std::uint32_t WorldChanges() const;
    // For code that wrote the reflected local values directly (content overrides): the kept
    // world values of the subtree are dropped.
    void LocalValuesWritten() { WorldMoved(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("position", &Transform::localPosition);
        r.Field("rotation", &Transform::localRotation);
        r.Field("scale", &Transform::localScale);
    }

private:
    friend class World;
    std::size_t SiblingsCount() const;
    // Links without the activation and scene bookkeeping that the world does around it.
    void Attach(Transform* newParent, int siblingIndex = -1);
    void Detach();
    // The subtree's kept world values are stale.
    void WorldMoved();
    void MarkSeen() const;

    // Which world values are kept.
    enum KeptValue : std::uint8_t { KEPT_POSITION = 1, KEPT_ROTATION = 2, KEPT_SCALE = 4 };

    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;

    mutable Vector3 worldPosition;
    mutable Quaternion worldRotation;
    mutable Vector3 worldScale;
    mutable std::uint8_t kept = 0;
    mutable bool unseen = true;
    std::uint32_t worldChanges = 0;
};

}  // namespace engine
