/*
 * Gathers what a frame draws into lists of instances, by shape and level of detail. Collect
 * empties the lists and passes each enabled model to AddModel, which places its parts through
 * AddPart and AddInstance and then adds a shadow blob sized by the bounds they left behind. Set
 * the detail view before collecting, as parts are judged when they are added. Add the floor after
 * Collect, which would otherwise clear it, and sort the see-through groups once everything is in.
 */
#include "platform/render/RenderScene.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/FigurePose.h"
#include "platform/render/PrimitiveModel.h"

namespace engine {

namespace {

// Alpha at or above this counts as opaque, so a colour a rounding error short of 1 is not sent to
// the sorted, blended groups.
constexpr float OPAQUE_ALPHA = 0.999f;

Vector3 Translation(const Matrix4& matrix) {
    return matrix.Column(3);
}

// Half the size of the world box around the transformed unit cube.
Vector3 HalfExtent(const Matrix4& matrix) {
    Vector3 half;
    for (int row = 0; row < 3; ++row) {
        // Each axis of the cube adds its reach whatever its sign. A unit cube turned 45 degrees
        // about y reaches 0.5 * (0.707 + 0.707) = 0.707 along x.
        half[row] = 0.5f * (std::fabs(matrix.At(row, 0)) + std::fabs(matrix.At(row, 1)) +
                            std::fabs(matrix.At(row, 2)));
    }
    return half;
}

}  // namespace

void RenderScene::Clear() {
    for (auto* kind : {&opaque, &seeThrough}) {
        for (DetailGroups& levels : *kind) {
            for (auto& group : levels) {
                // Emptying a vector keeps its memory, so the next frame can fill it without
                // allocating again.
                group.clear();
            }
        }
    }
    shadows.clear();
}

void RenderScene::Collect(const World& world) {
    Clear();
    const float time = static_cast<float>(world.Clock().time);
    for (const PrimitiveModel* model : world.FindObjectsOfType<PrimitiveModel>()) {
        if (model->Enabled()) {
            AddModel(*model, time);
        }
    }
}

// Does not ask whether the model is enabled, which Collect has done. It may be called repeatedly
// to add to the scene, as it clears nothing but the bounds.
void RenderScene::AddModel(const PrimitiveModel& model, float time) {
    if (model.Parts().empty()) {
        return;
    }
    const Transform& transform = model.GetTransform();
    const FigurePose* pose = model.GetComponent<FigurePose>();
    const Vector3 offset =
        pose ? transform.TransformVector(pose->BodyOffset(time)) : Vector3::Zero();
    const Matrix4 object =
        Matrix4::TRS(transform.Position() + offset, transform.Rotation(), transform.LossyScale());
    // The bounds start inside out, so the first part replaces both ends. If no part adds an
    // instance they stay that way, and the test on x below then skips the shadow.
    constexpr float FAR = std::numeric_limits<float>::max();
    boundsMin = {FAR, FAR, FAR};
    boundsMax = {-FAR, -FAR, -FAR};
    const auto& parts = model.Parts();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        AddPart(object, pose ? pose->Posed(parts[i], static_cast<int>(i), time) : parts[i]);
    }
    if (!model.CastShadow() || boundsMin.x > boundsMax.x) {
        return;
    }
    const Vector3 centre = (boundsMin + boundsMax) * 0.5f;
    const float floor = std::min(boundsMin.y, transform.Position().y);
    const Vector3 size = (boundsMax - boundsMin) * SHADOW_SPREAD;
    const Vector3 blobCentre{centre.x, floor + SHADOW_LIFT, centre.z};
    // The blob is judged by a sphere around its square: 3 by 4 units gives a radius of 2.5.
    if (!detailView.Shows(blobCentre, 0.5f * Vector3(size.x, 0.0f, size.z).Magnitude())) {
        return;
    }
    shadows.push_back({Matrix4::TRS(blobCentre, Quaternion::Identity(), {size.x, 1.0f, size.z}),
                       Color(0.0f, 0.0f, 0.0f, SHADOW_ALPHA)});
}

void RenderScene::AddFloor() {
    // Goes straight into the list, past AddInstance, so the floor is neither tested against the
    // view nor counted in a model's bounds. A plane has one level, so level 0 is the right one.
    opaque[Index(PrimitiveShape::Plane)][0].push_back(
        {Matrix4::TRS({0.0f, FLOOR_HEIGHT, 0.0f}, Quaternion::Identity(),
                      {FLOOR_SIZE, 1.0f, FLOOR_SIZE}),
         FLOOR_COLOR});
}

void RenderScene::AddPart(const Matrix4& object, const PrimitivePart& part) {
    if (part.color.a <= 0.0f) {
        return;
    }
    if (part.shape != PrimitiveShape::Capsule) {
        AddInstance(part.shape, object * Matrix4::TRS(part.position, part.rotation, part.size),
                    part.color);
        return;
    }
    const Vector3 size = part.size;
    // The caps take the smallest of the three sizes as their height. A capsule 1 wide and 2 high
    // has caps 1 high and a body 1 high; the cap centres at -0.5 and 0.5 make it reach from -1 to
    // 1.
    const float capHeight = std::min({size.y, size.x, size.z});
    const float bodyHeight = size.y - capHeight;
    // The size is left out here and given to each piece instead; applied to the whole, it would
    // stretch the caps.
    const Matrix4 placed = object * Matrix4::TRS(part.position, part.rotation, Vector3::One());
    if (bodyHeight > 0.0f) {
        AddInstance(PrimitiveShape::Cylinder,
                    placed * Matrix4::TRS(Vector3::Zero(), Quaternion::Identity(),
                                          {size.x, bodyHeight, size.z}),
                    part.color);
    }
    for (float end : {-0.5f, 0.5f}) {
        AddInstance(PrimitiveShape::Sphere,
                    placed * Matrix4::TRS({0.0f, end * bodyHeight, 0.0f}, Quaternion::Identity(),
                                          {size.x, capHeight, size.z}),
                    part.color);
    }
}

void RenderScene::AddInstance(PrimitiveShape shape, const Matrix4& model, Color color) {
    const Vector3 centre = Translation(model);
    const Vector3 half = HalfExtent(model);
    // The model's bounds take every part, in sight or not, so its blob stays where it was.
    boundsMin = Vector3::Min(boundsMin, centre - half);
    boundsMax = Vector3::Max(boundsMax, centre + half);
    if (!detailView.Shows(centre, half.Magnitude())) {
        return;
    }
    const int detail = PrimitiveMesh::HasDetailLevels(shape)
                           ? detailView.LevelFor(centre, 2.0f * std::max({half.x, half.y, half.z}))
                           : 0;
    // Colour picks the set and shape the group, by the enum's value, so SHAPE_COUNT must cover
    // every shape.
    auto& levels = color.a < OPAQUE_ALPHA ? seeThrough[Index(shape)] : opaque[Index(shape)];
    levels[static_cast<std::size_t>(detail)].push_back({model, color});
}

void RenderScene::SortSeeThrough(Vector3 eye) {
    for (DetailGroups& levels : seeThrough) {
        for (auto& group : levels) {
            std::sort(group.begin(), group.end(),
                      [eye](const MeshInstance& a, const MeshInstance& b) {
                          // Squared distances sort in the same order as distances and save the
                          // square roots. Only instances within one group are ordered, not the
                          // groups among themselves.
                          return (Translation(a.model) - eye).SqrMagnitude() >
                                 (Translation(b.model) - eye).SqrMagnitude();
                      });
        }
    }
}

std::size_t RenderScene::InstanceCount() const {
    // Shadow blobs count too, and so does the floor once it is added, since it sits among the
    // opaque planes.
    std::size_t count = shadows.size();
    for (const auto* kind : {&opaque, &seeThrough}) {
        for (const DetailGroups& levels : *kind) {
            for (const auto& group : levels) {
                count += group.size();
            }
        }
    }
    return count;
}

}  // namespace engine
