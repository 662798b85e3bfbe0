#pragma once

#include <string>

#include "foundation/Singleton.h"
#include "platform/core/Routine.h"

// The application-wide owner of the mart that is loaded: sets the frame rate, switches marts
// behind the loading screen and offers the game's one vibration entry point. Lives in the
// splash scene and survives every map load.
class GameManager : public NimloExtension::Common::Singleton<GameManager> {
public:
    // Not persisted: every start of the application begins in map 0.
    int CurrentMapIndex() const { return currentMapIndex; }
    void SetCurrentMapIndex(int index) { currentMapIndex = index; }

    void Start() override;

    // Loads "Map {index}" behind "LoadingGUI". An index without a scene is refused with one
    // line in the log and changes nothing: the mart that is loaded stays, and so does
    // CurrentMapIndex, which every per-map counter follows. Locked maps are loaded all the
    // same (tests and designers start in them with --map).
    bool LoadMap(int index);
    static std::string MapSceneName(int index);
    static bool MapExists(int index);
    // One soft haptic pulse when the player has vibration on.
    void Vibrate();

private:
    engine::Routine LoadingSequence(int mapIndex);

    int currentMapIndex = 0;
};
