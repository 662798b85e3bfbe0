#pragma once

#include <set>
#include <string>

#include "platform/core/SceneSource.h"

// Empty scenes by name, for tests where only whether a scene exists matters (which maps can
// be loaded).
class NamedScenes : public engine::SceneSource {
public:
    std::set<std::string> names;
    bool HasScene(const std::string& name) const override { return names.contains(name); }
    void BuildScene(engine::World&, const std::string&) override {}
};
