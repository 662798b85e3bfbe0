#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/DetailView.h"
#include "platform/render/Matrix4.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/PrimitiveShape.h"

namespace engine {

class PrimitiveModel;
struct PrimitivePart;
class World;

// One part to draw: its placement in the world (the unit shape to world) and its colour. The
// layout is what the renderer streams into its instance buffers as it is.
struct MeshInstance {
    Matrix4 model;
    Color color;
};

// What one frame draws, gathered from the world and grouped per shape and level of detail so
// that each group is one instanced draw. Parts with alpha below 1 go into the see-through
// groups, which are drawn last and far to near; parts with alpha 0 are not drawn at all. Round
// parts take the level their on-screen size needs (see DetailView), and parts and blobs wholly
// out of the view are left out; without a view, all are drawn at full detail.
//
// A model that casts a shadow gets a soft dark blob on the plane under it: centred under its
// parts, as wide as they are, at its lowest point or its object's height, whichever is lower
// (a character's object stands on the floor while its body starts above it).
class RenderScene {
public:
    static constexpr std::size_t SHAPE_COUNT = 6;
    static constexpr std::size_t DETAIL_COUNT = PrimitiveMesh::DETAIL_COUNT;
    static constexpr float SHADOW_ALPHA = 0.35f;
    // A blob reaches a little past the parts it lies under.
    static constexpr float SHADOW_SPREAD = 1.2f;
    // Lifts the blob off the surface it lies on.
    static constexpr float SHADOW_LIFT = 0.01f;

    // The ground under everything, a little below 0 so a mart's own floor covers it.
    static constexpr float FLOOR_SIZE = 200.0f;
    static constexpr float FLOOR_HEIGHT = -0.02f;
    static constexpr Color FLOOR_COLOR{0.62f, 0.64f, 0.60f, 1.0f};

    void Clear();
    // The view the parts added from now on are judged by for their level of detail.
    void SetDetailView(const DetailView& view) { detailView = view; }
    // Every enabled model on an active object of the world.
    void Collect(const World& world);
    // `time` (game seconds) poses figures that carry a FigurePose.
    void AddModel(const PrimitiveModel& model, float time = 0.0f);
    void AddFloor();
    // Far to near from the eye, so blending layers correctly within a group.
    void SortSeeThrough(Vector3 eye);

    const std::vector<MeshInstance>& Opaque(PrimitiveShape shape, int detail = 0) const {
        return opaque[Index(shape)][static_cast<std::size_t>(detail)];
    }
    const std::vector<MeshInstance>& SeeThrough(PrimitiveShape shape, int detail = 0) const {
        return seeThrough[Index(shape)][static_cast<std::size_t>(detail)];
    }
    // Unit planes (the blob is drawn inside the square); colour is the blob's darkness.
    const std::vector<MeshInstance>& Shadows() const { return shadows; }
    std::size_t InstanceCount() const;

private:
    static std::size_t Index(PrimitiveShape shape) { return static_cast<std::size_t>(shape); }
    // The instances the part adds, capsules split into a cylinder and two spheres.
    void AddPart(const Matrix4& object, const PrimitivePart& part);
    void AddInstance(PrimitiveShape shape, const Matrix4& model, Color color);

    using DetailGroups = std::array<std::vector<MeshInstance>, DETAIL_COUNT>;

    std::array<DetailGroups, SHAPE_COUNT> opaque;
    std::array<DetailGroups, SHAPE_COUNT> seeThrough;
    std::vector<MeshInstance> shadows;
    DetailView detailView;
    // The world-space bounds of the model being added.
    Vector3 boundsMin;
    Vector3 boundsMax;
};

}  // namespace engine
