#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/World.h"

// One world driven at the headless frame step, with helpers to make moved objects and to
// count frames. Tweens of the world are reached through the current-world facade.
class TweenFixture : public ::testing::Test {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    engine::World world;

    engine::Transform& MakeTransform(engine::Vector3 position = {}) {
        engine::Transform& t = world.CreateGameObject("Moved")->GetTransform();
        t.SetPosition(position);
        return t;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }

    int FrameNumber() const { return static_cast<int>(world.Clock().frameCount); }
};

// Collects the debug log for the lifetime of the capture.
class LogCapture {
public:
    LogCapture()
        : previous(engine::Debug::SetSink([this](engine::LogLevel level, std::string_view line) {
              lines.emplace_back(level, std::string(line));
          })) {}
    ~LogCapture() { engine::Debug::SetSink(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int Count(engine::LogLevel level) const {
        int count = 0;
        for (const auto& [lineLevel, text] : lines) {
            count += lineLevel == level ? 1 : 0;
        }
        return count;
    }

    std::vector<std::pair<engine::LogLevel, std::string>> lines;

private:
    engine::Debug::Sink previous;
};
