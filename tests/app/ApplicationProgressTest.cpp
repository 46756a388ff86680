/*
 * Checks which file holds the campaign's progress: the path given to SetProgressFile before Init,
 * or levels.sav in the working folder when none was given. Each test writes files with known
 * contents, starts an application and reads the completions of the first level back through its
 * map.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Application.h"
#include "levels/Level.h"
#include "levels/LevelMap.h"
#include "play/ScorePanel.h"
#include "support/TestSupport.h"

TEST(ApplicationProgress, TheCampaignLoadsAndSavesWhereTheApplicationWasTold) {
    const std::string progress = testsupport::ScratchDir() + "/player/thermaze/levels.sav";
    std::filesystem::create_directories(testsupport::ScratchDir() + "/player/thermaze");
    std::string saved = "ab\n";
    // One line for the first level and 99 for the others, followed by the score.
    for (int level = 1; level < 100; ++level) saved += "ba\n";
    testsupport::WriteFile(progress, saved + "777\n");
    // Its first level would show 2 completions instead of 1, so reading the wrong file fails the
    // checks below.
    testsupport::WriteFile("levels.sav", "ac\n123\n");  // the handheld's file, which this player does not use

    LogCapture log;
    Application application;
    application.SetProgressFile(progress);
    application.Init(320, 240, 16);
    LevelMap* map = application.GetLevelMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetLevel(0, 0)->GetCompletions(), 1);
    EXPECT_EQ(ScorePanel::Instance().GetScore(), 777);

    ScorePanel::Instance().SetScore(800);
    ASSERT_TRUE(map->SaveProgress());
    EXPECT_EQ(testsupport::ReadFile(progress).substr(0, 3), "ab\n");
    // The save must also leave the other file byte for byte as it was.
    EXPECT_EQ(testsupport::ReadFile("levels.sav"), "ac\n123\n");
}

TEST(ApplicationProgress, WithoutBeingToldTheProgressStaysInTheWorkingFolder) {
    testsupport::WriteFile("levels.sav", "ac\n123\n");
    LogCapture log;
    Application application;
    application.Init(320, 240, 16);
    ASSERT_NE(application.GetLevelMap(), nullptr);
    EXPECT_EQ(application.GetLevelMap()->GetProgressFile(), "levels.sav");
    EXPECT_EQ(application.GetLevelMap()->GetLevel(0, 0)->GetCompletions(), 2);
}
