#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace engine {

// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are composed on demand from the chain of parents (scale, then rotation, then
// translation at each level), so a change anywhere up the chain is seen at once.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vector3 value) { localPosition = value; }
    Quaternion LocalRotation() const { return localRotation; }
    void SetLocalRotation(Quaternion value) { localRotation = value; }
    Vector3 LocalScale() const { return localScale; }
    void SetLocalScale(Vector3 value) { localScale = value; }
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { localRotation = Quaternion::Euler(degrees); }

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
        localRotation = localRotation * Quaternion::Euler(eulerDegrees);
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

    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};

}  // namespace engine
