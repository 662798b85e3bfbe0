/*
 * Checks the content folder in the source tree against the game's full set of types: it must pass
 * the checker, and a library opened on it must offer the scenes and the loading screen.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameComponents.h"
#include "flow/SplashScene.h"
#include "platform/content/ContentChecker.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

using namespace engine;

namespace {

const char* CONTENT = CORNERMART_SOURCE_DIR "/content";

TEST(ShippedContent, PassesTheCheck) {
    std::ostringstream out;
    EXPECT_EQ(ContentChecker::Run(CONTENT, AllTypes(), out), 0) << out.str();
}

TEST(ShippedContent, SplashHoldsTheSplashScriptAndTheLoadingScreenIsFoundAsTheGameAsks) {
    World world;
    ContentLibrary library(CONTENT, AllTypes(), world, nullptr);
    library.BuildScene(world, "Splash");
    // ASSERT ends the test here if the object is absent, since the next line dereferences it.
    ASSERT_TRUE(world.FindByPath("Splash"));
    EXPECT_TRUE(world.FindByPath("Splash")->GetComponent<SplashScene>());
    EXPECT_TRUE(library.HasScene("Map 0"));
    EXPECT_TRUE(library.HasScene("Map 1"));

    // The game asks for screens as "GUI/<name>".
    Resources::SetSource(&library);
    EXPECT_TRUE(Resources::LoadTemplate("GUI/LoadingGUI"));
    // The library is a local variable, so the source is reset before it is destroyed. The check
    // above is an EXPECT, so a failure still reaches this line.
    Resources::SetSource(nullptr);
}

}  // namespace
