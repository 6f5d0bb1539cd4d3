/*
 * Finds values in an XML property list and turns their text into typed results. Loading parses the
 * bytes and keeps a handle on the top dictionary; each lookup then walks the key elements in order
 * and takes the element after the matching one. The typed readers share that walk and return an
 * empty result for a missing key or an unsuitable element. Number text, from elements and brace
 * lists alike, goes through one strict parser.
 */
#include "engine/media/Plist.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<double> parseNumber(std::string_view s) {
    s = trim(s);
    // std::from_chars takes a leading minus but no plus, so "+5" would fail without this.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole text must be used up, so "12px" is refused. from_chars also reads "inf" and "nan",
    // hence the finite check.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

pugi::xml_node PlistDict::value(std::string_view key) const {
    for (pugi::xml_node k = node_.child("key"); k; k = k.next_sibling("key"))
        if (equalsIgnoreCase(k.child_value(), key)) return k.next_sibling();
    return {};
}

std::optional<double> PlistDict::numberOf(pugi::xml_node v) {
    const std::string_view name = v.name();
    if (name == "real" || name == "integer" || name == "string") return parseNumber(v.child_value());
    if (name == "true") return 1.0;
    if (name == "false") return 0.0;
    return std::nullopt;
}

std::optional<double> PlistDict::number(std::string_view key) const {
    pugi::xml_node v = value(key);
    if (!v) return std::nullopt;
    return numberOf(v);
}

std::optional<std::string_view> PlistDict::string(std::string_view key) const {
    pugi::xml_node v = value(key);
    if (!v || std::string_view(v.name()) != "string") return std::nullopt;
    // The view points into the parsed document, so it must not outlive it or a reload.
    return std::string_view(v.child_value());
}

std::optional<bool> PlistDict::boolean(std::string_view key) const {
    pugi::xml_node v = value(key);
    if (!v) return std::nullopt;
    const std::string_view name = v.name();
    if (name == "true") return true;
    if (name == "false") return false;
    // Other elements count by number: "0" is false, "2" is true, and "yes" gives no value.
    if (auto n = numberOf(v)) return *n != 0;
    return std::nullopt;
}

PlistDict PlistDict::dict(std::string_view key) const {
    pugi::xml_node v = value(key);
    if (v && std::string_view(v.name()) == "dict") return PlistDict(v);
    return {};
}

bool PlistDocument::load(std::span<const uint8_t> bytes, std::string* error) {
    // Dropped first, because parsing destroys the old nodes; a failed load then leaves an invalid
    // root instead of a dangling handle.
    root_ = {};
    const pugi::xml_parse_result r = doc_.load_buffer(bytes.data(), bytes.size(), pugi::parse_default);
    if (!r) {
        if (error) *error = std::string("not XML: ") + r.description();
        return false;
    }
    pugi::xml_node top = doc_.child("plist");
    pugi::xml_node d = top ? top.child("dict") : doc_.child("dict");
    if (!d) {
        if (error) *error = "not a property list of a dictionary";
        return false;
    }
    root_ = PlistDict(d);
    return true;
}

bool parseBraceNumbers(std::string_view text, std::span<float> out) {
    size_t found = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '{' || c == '}' || c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < text.size() && text[j] != '{' && text[j] != '}' && text[j] != ',') ++j;
        // Checked before the write, so surplus numbers fail without running past the span. On
        // failure, earlier elements may already be overwritten.
        if (found == out.size()) return false;
        auto v = parseNumber(text.substr(i, j - i));
        if (!v || std::fabs(*v) > 1e9) return false;
        out[found++] = static_cast<float>(*v);
        i = j;
    }
    return found == out.size();
}

}  // namespace engine
