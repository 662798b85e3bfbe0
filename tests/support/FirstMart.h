#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "app/GameApp.h"
#include "platform/ads/TestAdNetwork.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/World.h"
#include "platform/prefs/PrefsTestFiles.h"

// The first mart booted headless in this process from a fresh save of its own, run until the
// loading screen has uncovered it. Areas a case needs are shown with Reveal.
class FirstMart {
public:
    FirstMart() {
        LaunchOptions options;
        options.headless = true;
        options.saveDir = (folder / "save").string();
        options.contentDir = std::string(CORNERMART_SOURCE_DIR) + "/content";
        game = std::make_unique<GameApp>(options);
        game->Boot();
        for (int frame = 0; frame < 600 && engine::SceneManager::GetActiveScene().name != "Map 0";
             ++frame) {
            game->Step();
        }
        game->Step(120);  // the loading screen uncovers the mart
    }

    engine::World& World() { return game->GetWorld(); }
    // The ad network the game runs on: a test can close the showing ad as a player would.
    engine::TestAdNetwork& AdNetwork() { return *game->AdNetwork(); }
    void Step(int frames = 1) { game->Step(frames); }

    engine::GameObject& Object(const std::string& path) {
        engine::GameObject* found = World().FindByPath(path);
        if (!found) {
            throw std::runtime_error("no object " + path);
        }
        return *found;
    }
    template <class T>
    T& The() {
        return *World().FindObjectsOfType<T>().front();
    }
    // Shows those feature areas as their buy zones would, and lets them start.
    void Reveal(std::initializer_list<const char*> areas) {
        for (const char* area : areas) {
            Object(area).SetActive(true);
        }
        Step();
    }

private:
    prefs_test::TemporaryDirectory folder;
    std::unique_ptr<GameApp> game;
};
