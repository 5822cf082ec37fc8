/*
 * Checks that a window size is read from text as a whole or refused with a message that names the
 * option.
 */
#include "app/frontend/window_options.h"

#include <gtest/gtest.h>

namespace app::frontend {
namespace {

TEST(ParseWindowSize, ReadsWidthAndHeight) {
    auto r = parseWindowSize("720x1280");
    ASSERT_TRUE(r.size);
    EXPECT_EQ(r.size->width, 720);
    EXPECT_EQ(r.size->height, 1280);
    EXPECT_TRUE(parseWindowSize("540X960").size);
}

TEST(ParseWindowSize, RejectsMalformedTextWithAMessageNamingTheOption) {
    // Besides broken syntax, the list holds a letter O in place of a zero, a number too long for
    // an int, and well-formed sizes that are out of range.
    for (const char* bad :
         {"", "540", "x960", "540x", "540x960x2", "-540x960", "540x96O", "abcxdef", " 540x960",
          "540 x 960", "1e3x960", "99999999999x960", "63x960", "540x16385", "0x0"}) {
        auto r = parseWindowSize(bad);
        EXPECT_FALSE(r.size) << bad;
        EXPECT_NE(r.error.find("--window"), std::string::npos) << bad;
    }
}

}  // namespace
}  // namespace app::frontend
