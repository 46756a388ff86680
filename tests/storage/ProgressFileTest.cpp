#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "storage/ProgressFile.h"
#include "support/TestSupport.h"

namespace {

// The cap is on the bytes, not the lines: a file of exactly the largest size is read whole, one byte more is
// refused with nothing of it handed on.
TEST(ProgressFileRead, ReadsAFileOfTheLargestSizeAndRefusesOneByteMore) {
    struct Case {
        std::size_t size;
        ProgressFile::ReadResult expected;
        const char* reason;
    };
    const Case cases[] = {
        {ProgressFile::kMaxBytes, ProgressFile::ReadResult::Read, ""},
        {ProgressFile::kMaxBytes + 1, ProgressFile::ReadResult::Unreadable, "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        testsupport::WriteFile("levels.sav", std::string(c.size, '7'));
        std::string content = "left over";
        std::string reason;
        EXPECT_EQ(ProgressFile("levels.sav").Read(&content, &reason), c.expected);
        EXPECT_EQ(reason, c.reason);
        EXPECT_EQ(content.size(), c.expected == ProgressFile::ReadResult::Read ? c.size : 0u);
    }
}

}  // namespace
