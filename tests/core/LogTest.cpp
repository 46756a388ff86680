/*
 * Checks that level 0 goes to standard error and levels 2 and 4 to standard output, and that
 * SetLogLevel(0) silences neither message.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

#include <iostream>

#include "support/TestSupport.h"

namespace {

TEST(Log, ErrorsGoToStandardErrorAndEverythingElseToStandardOutput) {
    EXPECT_EQ(&Log(0), &std::cerr);
    EXPECT_EQ(&Log(2), &std::cout);
    EXPECT_EQ(&Log(4), &Log(2));
    LogCapture log;
    SetLogLevel(0);
    Log(0) << "to err" << std::endl;
    Log(4) << "to out" << std::endl;
    EXPECT_EQ(log.Err(), "to err\n");
    EXPECT_EQ(log.Out(), "to out\n");
}

}  // namespace
