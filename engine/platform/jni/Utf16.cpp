// UTF-8 <-> UTF-16 conversion with replacement of ill-formed input.
#include "engine/platform/jni/Utf16.h"

namespace engine {
namespace {

// Converts text both ways between UTF-8 and UTF-16, never failing: ill-formed input turns into
// U+FFFD and the scan goes on. Each direction walks its input once, works out one code point at a
// time and hands it to an append helper that writes the other encoding. The helpers do no
// checking, so the two converters must screen out surrogates and values past U+10FFFF first.
constexpr char16_t kReplacement = 0xFFFD;

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp < 0x10000) {
        out.push_back(static_cast<char16_t>(cp));
        return;
    }
    // U+1F600 leaves 0xF600 here: the top ten bits, 0x3D, give 0xD83D and the low ten, 0x200, give
    // 0xDE00.
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void appendUtf8(std::string& out, char32_t cp) {
    auto put = [&out](char32_t b) { out.push_back(static_cast<char>(b)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC.
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string utf8ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: one to three bytes yield one unit, and four yield two.
    out.reserve(utf8.size());
    const size_t n = utf8.size();
    auto byteAt = [&utf8](size_t k) { return static_cast<unsigned char>(utf8[k]); };

    size_t i = 0;
    while (i < n) {
        const unsigned char lead = byteAt(i);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // The lead byte fixes the length and the allowed range of the first
        // continuation byte, which is what rules out overlong forms,
        // surrogates and values past U+10FFFF.
        int continuations = 0;
        char32_t cp = 0;
        unsigned char lo = 0x80, hi = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            cp = lead & 0x0F;
            if (lead == 0xE0) lo = 0xA0;
            if (lead == 0xED) hi = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            cp = lead & 0x07;
            if (lead == 0xF0) lo = 0x90;
            if (lead == 0xF4) hi = 0x8F;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }

        size_t j = i + 1;
        bool complete = true;
        for (int k = 0; k < continuations; ++k, ++j) {
            // The bounds test must come first, as it keeps byteAt from reading past the end of a
            // truncated sequence.
            if (j >= n || byteAt(j) < lo || byteAt(j) > hi) {
                complete = false;
                break;
            }
            cp = (cp << 6) | (byteAt(j) & 0x3F);
            // The narrowed range holds for the first continuation byte only; left in place, it
            // would reject the valid E0 A0 80.
            lo = 0x80;
            hi = 0xBF;
        }
        // On a bad byte, j stops at it so it starts the next sequence.
        if (complete) {
            appendUtf16(out, cp);
        } else {
            out.push_back(kReplacement);
        }
        // j is at least i + 1, so the loop advances even when the first continuation byte fails.
        i = j;
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // Only a lower bound, since a unit can take up to three bytes; the string grows as needed.
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t c = utf16[i];
        if (isHighSurrogate(c) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            appendUtf8(out, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            // Skips the low half, which would otherwise be read as unpaired and add a U+FFFD.
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c)) {
            appendUtf8(out, kReplacement);
        } else {
            appendUtf8(out, c);
        }
    }
    return out;
}

}  // namespace engine
