#pragma once

// For the planner's tests only: the bot and the benchmarks link the support library without GoogleTest.

#include <gtest/gtest.h>

#include <utility>

#include "bot/BotPlanner.h"

namespace testsupport {

// The planner lays a piece, on `cell` when `there`, anywhere but on it otherwise.
inline void ExpectLaidOn(const BotPlanner::Choice& choice, std::pair<int, int> cell, bool there) {
    ASSERT_TRUE(choice.lay);
    const std::pair<int, int> chosen{choice.x, choice.y};
    if (there) {
        EXPECT_EQ(chosen, cell);
    } else {
        EXPECT_NE(chosen, cell);
    }
}

}  // namespace testsupport
