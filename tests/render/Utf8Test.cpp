/*
 * Decodes a table of well-formed and broken strings and compares the code points with the expected
 * ones.
 */
#include <gtest/gtest.h>

#include "platform/render/Utf8.h"

using Platform::Render::Utf8;

TEST(Utf8, DecodesAndReplacesMalformedBytesOneAtATime) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string expected;
    };
    const char32_t R = Utf8::Replacement;
    // A broken sequence gives one replacement per byte, not one per sequence: the surrogate's
    // three bytes give three. A good byte after a broken sequence still decodes, as the 'A' does.
    // Literals such as "\xE5" "A" are split because the hex escape would otherwise take in the
    // letter.
    const Case cases[] = {
        {"ascii", "Level 5", U"Level 5"},
        {"latin and cyrillic", "é Уровень", U"é Уровень"},
        {"chinese", "关卡 ", U"关卡 "},
        {"astral", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"stray continuation", "a\x80" "b", {U'a', R, U'b'}},
        {"truncated at end", "a\xE5\x85", {U'a', R, R}},
        {"interrupted sequence", "\xE5" "A", {R, U'A'}},
        {"overlong slash", "\xC0\xAF", {R, R}},
        {"surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond unicode", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"invalid lead", "\xFF" "z", {R, U'z'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char32_t> decoded = Utf8::Decode(c.text);
        EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected);
    }
}
