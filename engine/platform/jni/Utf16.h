// Conversion between UTF-8 (the engine's text) and UTF-16 (Java's strings).
//
// Java's own "modified UTF-8" (NewStringUTF, GetStringUTFChars) writes NUL as
// two bytes and a supplementary character such as an emoji as two encoded
// surrogates, so text crossing into Java goes through these instead.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Each maximal ill-formed subsequence (a stray continuation byte, a truncated
// sequence, an overlong form, an encoded surrogate, a value past U+10FFFF)
// becomes one U+FFFD. NUL is an ordinary character.
std::u16string utf8ToUtf16(std::string_view utf8);

// Unpaired surrogates become U+FFFD.
std::string utf16ToUtf8(std::u16string_view utf16);

}  // namespace engine
