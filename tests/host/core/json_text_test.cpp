/*
 * Checks the bounds put around nlohmann::json: how deep a text may nest and how long a quoted
 * value may get. nestingProblem returns an empty string or the place of the first bracket too
 * deep, and parseBounded reports the same with a limit of 256 besides ordinary syntax errors.
 */
#include <gtest/gtest.h>

#include "host/core/json_text.h"

namespace {

using nlohmann::json;

TEST(JsonText, NestingIsBoundedWherePlacedAndBracketsInTextsDoNotCount) {
    struct Case {
        std::string text;
        std::string problem;
    };
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    for (const Case& c : {
             Case{"[[[]]]", ""},
             Case{R"(["[[[[", "\"[[[["])", ""},
             Case{"{\"a\":\n [[[[", "nested deeper than 3 levels at line 2, column 4"},
             Case{deep, "nested deeper than 3 levels at line 1, column 4"},
         }) {
        EXPECT_EQ(host::json::nestingProblem(c.text, 3), c.problem) << c.text.substr(0, 40);
    }
    json out;
    std::string error;
    EXPECT_FALSE(host::json::parseBounded(deep, out, error));
    EXPECT_EQ(error, "nested deeper than 256 levels at line 1, column 257");
    EXPECT_FALSE(host::json::parseBounded("{", out, error));
    EXPECT_EQ(error.rfind("parse error at line 1, column 2", 0), 0u) << error;
    EXPECT_TRUE(host::json::parseBounded(R"({"a":[1]})", out, error));
    EXPECT_EQ(out["a"][0], 1);
}

TEST(JsonText, QuotesAreShortOnAnyValueAndNeverSplitACharacter) {
    json deep = json::array();
    json* inner = &deep;
    // Built level by level without parsing, so the value is far deeper than parseBounded() would
    // let through.
    for (int i = 0; i < 100000; ++i) inner = &inner->emplace_back(json::array());
    // 37 brackets and three dots fill the limit of 40 bytes.
    EXPECT_EQ(host::json::quote(deep), std::string(37, '[') + "...");
    EXPECT_EQ(host::json::quote(json("fast")), "\"fast\"");
    EXPECT_EQ(host::json::quote(json{{"a", 1}}), R"({"a":1})");
    std::string accents;
    for (int i = 0; i < 40; ++i) accents += "\xc3\xa9";  // é
    std::string quoted = host::json::quote(json(accents));
    EXPECT_LE(quoted.size(), 40u);
    EXPECT_EQ(quoted.substr(quoted.size() - 3), "...");
    EXPECT_EQ(quoted.size() % 2, 0u) << quoted;  // the quote mark and whole two-byte letters
    EXPECT_EQ(host::json::quoteText(std::string(1000000, 'k')).size(), 80u);
    EXPECT_EQ(host::json::quoteText("say \"hi\""), R"("say \"hi\"")");
}

}  // namespace
