// Typed reading of manifest values (colours, numbers, sizes, point lists) with
// errors that name the manifest line, and a stable string hash for seeds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "packgen/Manifest.h"
#include "packgen/Raster.h"

namespace packgen {

[[noreturn]] void failAt(const Entry& entry, const std::string& message);

Rgba parseColor(const Entry& entry, const std::string& text);  // "#rrggbb" or "#rrggbbaa"
double parseNumber(const Entry& entry, const std::string& key, const std::string& text);
double parseNumberIn(const Entry& entry, const std::string& key, const std::string& text, double min, double max);
std::pair<int, int> parseSize(const Entry& entry, const std::string& text);  // "WxH"
// "a,b,c;d,e,f": groups of exactly `perGroup` numbers.
std::vector<std::vector<double>> parseGroups(const Entry& entry, const std::string& key, const std::string& text,
                                             std::size_t perGroup);

std::string xmlEscape(std::string_view s);

std::uint32_t hashString(std::string_view s);
// A pleasant, saturated colour chosen by the hash.
Rgba colorFromHash(std::uint32_t hash);

}  // namespace packgen
