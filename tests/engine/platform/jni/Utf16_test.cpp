// UTF-8 <-> UTF-16 conversion, including replacement of ill-formed input.
#include "engine/platform/jni/Utf16.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// One row of the conversion test. utf8 must convert to utf16, and only a wellFormed row is also
// converted back, since U+FFFD no longer tells which bytes it replaced.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
    bool wellFormed;
};

// Ill-formed input gets one U+FFFD for each longest valid start of a sequence: E2 82 before 'A'
// gives one, but E0 80 AF gives three because 80 cannot follow E0. Literals are split, as in
// "a\x80" "b", because the hex escape would otherwise take the b as another digit.
const Utf8Case kUtf8Cases[] = {
    {"ascii", "Bath time", u"Bath time", true},
    {"two-byte", "cr\xC3\xA8me", u"cr\u00E8me", true},
    {"three-byte", "\xE8\xB5\xA4\xE2\x82\xAC", u"\u8D64\u20AC", true},
    {"four-byte becomes a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00", true},
    {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF", true},
    {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3), true},
    {"stray continuation byte", "a\x80" "b", u"a\uFFFDb", false},
    {"bytes that never start a sequence", "\xC0\xC1\xF5\xFF", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
    {"overlong two-byte form", "\xC0\xAF", u"\uFFFD\uFFFD", false},
    {"overlong three-byte form", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD", false},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", false},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", false},
    {"truncated at the end", "ok\xC3", u"ok\uFFFD", false},
    {"truncated four-byte sequence is one replacement", "\xF0\x9F\x98", u"\uFFFD", false},
    {"truncated sequence keeps the byte that broke it", "\xE2\x82" "A\xC3\xA9", u"\uFFFDA\u00E9", false},
};

TEST(Utf16, ConvertsUtf8AndReplacesIllFormedSubsequences) {
    for (const Utf8Case& c : kUtf8Cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utf8ToUtf16(c.utf8), c.utf16);
        if (c.wellFormed) {
            EXPECT_EQ(utf16ToUtf8(c.utf16), c.utf8);
        }
    }
}

TEST(Utf16, UnpairedSurrogatesBecomeReplacementCharacters) {
    // Together they encode 0x10000 + (0x3D << 10) + 0x200 = U+1F600, which is F0 9F 98 80 in
    // UTF-8.
    const char16_t high = 0xD83D, low = 0xDE00;
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(utf16ToUtf8(std::u16string{u'a', high}), "a" + replacement);
    EXPECT_EQ(utf16ToUtf8(std::u16string{low, u'b'}), replacement + "b");
    EXPECT_EQ(utf16ToUtf8(std::u16string{low, high}), replacement + replacement);
    // The first high is followed by another high, so it alone is replaced and the second still
    // pairs with low.
    EXPECT_EQ(utf16ToUtf8(std::u16string{high, high, low}), replacement + "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace engine
