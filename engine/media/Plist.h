// Reading XML property lists (particle descriptions, sprite sheets) as views
// over the parsed document. Keys are matched without regard to letter case,
// since the tools that write these files disagree on it. Numbers are accepted
// as <real>, <integer> or numeric <string>, and only when finite.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace engine {

class PlistDict {
public:
    PlistDict() = default;
    explicit PlistDict(pugi::xml_node node) : node_(node) {}

    bool valid() const { return bool(node_); }
    // The value element stored under `key`, or an empty node.
    pugi::xml_node value(std::string_view key) const;
    std::optional<double> number(std::string_view key) const;
    std::optional<std::string_view> string(std::string_view key) const;
    std::optional<bool> boolean(std::string_view key) const;
    PlistDict dict(std::string_view key) const;

    // Calls fn(key, valueNode) for every entry in file order.
    template <class Fn>
    void forEach(Fn&& fn) const {
        for (pugi::xml_node k = node_.child("key"); k; k = k.next_sibling("key")) {
            pugi::xml_node v = k.next_sibling();
            if (!v) break;
            fn(std::string_view(k.child_value()), v);
        }
    }

    // The number a value element holds, when it holds one.
    static std::optional<double> numberOf(pugi::xml_node value);

private:
    pugi::xml_node node_;
};

class PlistDocument {
public:
    // False (with `error`) when the bytes are not an XML property list whose top is a dictionary.
    bool load(std::span<const uint8_t> bytes, std::string* error = nullptr);
    PlistDict root() const { return root_; }

private:
    pugi::xml_document doc_;
    PlistDict root_;
};

// Numbers in brace notation, as sheets write points, sizes and rectangles:
// "{{1,2},{3,4}}" gives 1, 2, 3, 4. False unless exactly `out.size()` finite numbers are found.
bool parseBraceNumbers(std::string_view text, std::span<float> out);

}  // namespace engine
