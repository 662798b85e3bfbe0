#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWorld.h"

// A world with a flat floor (top at y = 0) and builders for obstacles and agents, stepped at
// the headless frame step.
class NavFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;
    // How far the default bake keeps the mesh from floor edges and obstacles: the agent
    // radius of 0.4 m and up to one 0.1 m cell by which Recast's voxels round it up, so
    // CLEARANCE within CLEARANCE_SLACK.
    static constexpr float CLEARANCE = 0.45f;
    static constexpr float CLEARANCE_SLACK = 0.06f;

    engine::World world;

    engine::NavMeshWorld& Navigation() { return engine::NavMeshWorld::Of(world); }

    // A floor of `width` x `depth` around `center` (at floor height).
    engine::NavMeshSurface* Floor(float width, float depth,
                                  engine::Vector3 center = engine::Vector3::Zero()) {
        engine::GameObject* floor = world.CreateGameObject("Floor");
        floor->GetTransform().SetPosition(center);
        auto* surface = floor->AddComponent<engine::NavMeshSurface>();
        surface->SetCenter({0.0f, -0.1f, 0.0f});
        surface->SetSize({width, 0.2f, depth});
        return surface;
    }

    // A box standing on the floor, `size` across, its middle at `position` (x, z), turned by
    // `yawDegrees`.
    engine::NavMeshObstacle* Obstacle(const std::string& name, engine::Vector3 position,
                                      engine::Vector3 size, float yawDegrees = 0.0f) {
        engine::GameObject* box = world.CreateGameObject(name);
        box->GetTransform().SetPosition({position.x, size.y * 0.5f, position.z});
        box->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
        auto* obstacle = box->AddComponent<engine::NavMeshObstacle>();
        obstacle->SetSize(size);
        return obstacle;
    }

    engine::NavMeshAgent* Agent(const std::string& name, engine::Vector3 position) {
        engine::GameObject* figure = world.CreateGameObject(name);
        figure->GetTransform().SetPosition(position);
        return figure->AddComponent<engine::NavMeshAgent>();
    }

    void Bake() { ASSERT_TRUE(Navigation().Bake()); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }

    // Frames until `done` holds (checked after each), at most `limit`; the count run.
    template <class Done>
    int FramesUntil(Done done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            world.Frame(FRAME);
            if (done()) {
                return i;
            }
        }
        return limit + 1;
    }

    static engine::Vector3 PositionOf(const engine::Component& component) {
        return component.GetTransform().Position();
    }

    static bool OnMesh(engine::Vector3 point) {
        engine::NavMeshHit hit;
        return engine::NavMesh::SamplePosition(point, hit, 0.05f);
    }
};

// True when `point` lies within `margin` of the footprint of an axis-aligned box of `size`
// centred at `center` (heights ignored).
inline bool InsideFootprint(engine::Vector3 point, engine::Vector3 center, engine::Vector3 size,
                            float margin) {
    return std::abs(point.x - center.x) < size.x * 0.5f + margin &&
           std::abs(point.z - center.z) < size.z * 0.5f + margin;
}

// Counts the debug log's warnings and errors while it lives.
class NavLogCapture {
public:
    NavLogCapture()
        : previous(engine::Debug::SetSink([this](engine::LogLevel level, std::string_view line) {
              levels.push_back(level);
              lines.emplace_back(line);
          })) {}
    ~NavLogCapture() { engine::Debug::SetSink(previous); }
    NavLogCapture(const NavLogCapture&) = delete;
    NavLogCapture& operator=(const NavLogCapture&) = delete;

    int Count(engine::LogLevel level) const {
        int count = 0;
        for (engine::LogLevel logged : levels) {
            count += logged == level ? 1 : 0;
        }
        return count;
    }

    std::vector<engine::LogLevel> levels;
    std::vector<std::string> lines;

private:
    engine::Debug::Sink previous;
};
