/*
 * Checks that a dependency check is answered by a later Update and that a check asked from within
 * an answer waits for one Update more, counting the answers after each step.
 */
#include "platform/appservices/LocalAppServicesPlatform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LocalAppServicesPlatform, AnswersAvailableOnTheNextUpdateNeverInsideTheCall) {
    engine::LocalAppServicesPlatform platform;
    std::vector<bool> answers;
    platform.CheckAndFixDependencies([&](bool available) {
        answers.push_back(available);
        platform.CheckAndFixDependencies([&](bool again) { answers.push_back(again); });
    });
    EXPECT_TRUE(answers.empty());
    platform.Update();
    EXPECT_EQ(answers, std::vector<bool>{true}) << "a check asked while answering waits";
    platform.Update();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
}

}  // namespace
