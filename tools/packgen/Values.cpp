// Manifest value parsing helpers.
#include "packgen/Values.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace packgen {

// Turns the text of manifest values into colours, numbers, sizes and number groups, and derives
// repeatable hashes and colours from strings. The parsers either return a complete value or end in
// failAt, which throws a ManifestError giving the entry's location and path, so code after a
// failed check never runs. Sizes and groups are split here, but their pieces all go through
// parseNumber, which sets what counts as a number. The escaping and hashing helpers take no entry
// and report no errors.
void failAt(const Entry& entry, const std::string& message) {
    throw ManifestError(entry.where() + ": \"" + entry.path + "\": " + message);
}

Rgba parseColor(const Entry& entry, const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') failAt(entry, "bad colour '" + text + "'");
    for (std::size_t i = 1; i < text.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(text[i]))) failAt(entry, "bad colour '" + text + "'");
    // The length and digit checks above must come first: they keep substr in range and stoi from
    // throwing. For "#ff8000" the pairs at 1, 3 and 5 give 255, 128 and 0, and alpha defaults to
    // 255.
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    return {byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : std::uint8_t{255}};
}

double parseNumber(const Entry& entry, const std::string& key, const std::string& text) {
    double v = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, v);
    // The ptr test rejects trailing text such as "12px", and isfinite rejects "inf" and "nan",
    // which from_chars accepts. Empty text fails through ec.
    if (ec != std::errc() || ptr != end || !std::isfinite(v)) failAt(entry, key + ": '" + text + "' is not a number");
    return v;
}

double parseNumberIn(const Entry& entry, const std::string& key, const std::string& text, double min, double max) {
    double v = parseNumber(entry, key, text);
    // Both bounds are inclusive. NaN would slip past these comparisons, but parseNumber has
    // already refused it.
    if (v < min || v > max)
        failAt(entry, key + " = " + text + " is outside " + std::to_string(min) + ".." + std::to_string(max));
    return v;
}

std::pair<int, int> parseSize(const Entry& entry, const std::string& text) {
    auto x = text.find('x');
    if (x == std::string::npos) failAt(entry, "bad size '" + text + "'");
    // The cast drops any fraction after the range check, so "64.9x32" gives 64 by 32.
    int w = static_cast<int>(parseNumberIn(entry, "width", text.substr(0, x), 1, 4096));
    int h = static_cast<int>(parseNumberIn(entry, "height", text.substr(x + 1), 1, 4096));
    return {w, h};
}

std::vector<std::vector<double>> parseGroups(const Entry& entry, const std::string& key, const std::string& text,
                                             std::size_t perGroup) {
    std::vector<std::vector<double>> groups;
    std::size_t start = 0;
    // The <= lets an empty last piece through to parseNumber, so empty text or a trailing ';' is
    // an error rather than being ignored.
    while (start <= text.size()) {
        auto semi = text.find(';', start);
        std::string group = text.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        std::vector<double> numbers;
        std::size_t s = 0;
        while (s <= group.size()) {
            auto comma = group.find(',', s);
            numbers.push_back(parseNumber(entry, key, group.substr(s, comma == std::string::npos ? std::string::npos : comma - s)));
            if (comma == std::string::npos) break;
            s = comma + 1;
        }
        if (numbers.size() != perGroup)
            failAt(entry, key + ": expected groups of " + std::to_string(perGroup) + " numbers, got '" + group + "'");
        groups.push_back(std::move(numbers));
        if (semi == std::string::npos) break;
        start = semi + 1;
    }
    return groups;
}

std::string xmlEscape(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out.push_back(c);
    }
    return out;
}

std::uint32_t hashString(std::string_view s) {
    std::uint32_t h = 2166136261u;
    // This is 32-bit FNV-1a, which relies on unsigned wraparound. Reading bytes as unsigned char
    // keeps the result the same whether or not plain char is signed.
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

Rgba colorFromHash(std::uint32_t hash) {
    // HSV with the hue from the hash, saturation 0.55, value 0.88.
    float hue = static_cast<float>(hash % 360);
    float s = 0.55f, v = 0.88f;
    // Hue 200 gives hp 3.33, c 0.484 and x about 0.323; adding m, 0.396, yields the bytes 101,
    // 183, 224.
    float c = v * s, hp = hue / 60.0f, x = c * (1 - std::fabs(std::fmod(hp, 2.0f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1) r = c, g = x;
    else if (hp < 2) r = x, g = c;
    else if (hp < 3) g = c, b = x;
    else if (hp < 4) g = x, b = c;
    else if (hp < 5) r = x, b = c;
    else r = c, b = x;
    float m = v - c;
    auto byte = [m](float f) { return static_cast<std::uint8_t>(std::lround((f + m) * 255)); };
    return {byte(r), byte(g), byte(b), 255};
}

}  // namespace packgen
