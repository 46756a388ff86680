/*
 * Asks for the folders leading to a file and checks that they exist afterwards while the file
 * itself does not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "storage/PrivateFolders.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(PrivateFolders, OnlyTheFoldersOnTheWayAreMade) {
    const std::string root = testsupport::ScratchDir() + "/ways";
    struct Case {
        std::string path;
        bool made;
        std::string folder;  // that exists afterwards
    };
    // For a bare name and for a file in the root there is no folder to make, which still counts as
    // success. Doubled slashes count as one.
    const Case cases[] = {
        {"levels.sav", true, "."},  // the working folder
        {"/levels.sav", true, "/"},
        {"relative/levels.sav", true, "relative"},
        {root + "/a/b/levels.sav", true, root + "/a/b"},
        {root + "//double//slash/levels.sav", true, root + "/double/slash"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(MakePrivateFoldersFor(c.path), c.made);
        EXPECT_TRUE(fs::is_directory(c.folder));
        EXPECT_FALSE(fs::exists(c.path)) << "the file itself is not made";
    }
}

}  // namespace
