// Manifest parsing: tokenising lines, shared defines, classifying the tokens of
// each entry and expanding ranges.
#include "packgen/Manifest.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace packgen {

namespace {

// The text has its quotes removed, so `quoted` is what tells the label "round" from the bare word
// round.
struct Token {
    std::string text;
    bool quoted = false;  // the whole token was a "..." string
};

// Ends the parse at the first problem. `where` is the "file:line" of the entry, and since the
// function never returns, callers go on as if their check had passed.
[[noreturn]] void fail(const std::string& where, const std::string& message) {
    throw ManifestError(where + ": " + message);
}

// Splits a line into tokens. Double quotes group text (spaces allowed inside); a
// quoted part may also follow "key=". '#' followed by a space, or at the end,
// starts a comment; "#c08040" is a colour.
std::vector<Token> tokenize(const std::string& line, const std::string& where) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= n) break;
        // Tested only where a token begins, so a '#' inside a token stays part of it.
        if (line[i] == '#' && (i + 1 >= n || std::isspace(static_cast<unsigned char>(line[i + 1])))) break;
        Token token;
        bool sawQuote = false;
        // Tells a token that is one quoted string from one that merely contains quotes: "a b" is
        // quoted, while key="a b" becomes key=a b and is not.
        bool onlyQuoted = line[i] == '"';
        while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] == '"') {
                sawQuote = true;
                std::size_t end = line.find('"', i + 1);
                if (end == std::string::npos) fail(where, "unterminated quote");
                token.text.append(line, i + 1, end - i - 1);
                i = end + 1;
                // Text that touches the closing quote, as in "a"b, makes this an ordinary token
                // with the text ab.
                if (onlyQuoted && i < n && !std::isspace(static_cast<unsigned char>(line[i]))) onlyQuoted = false;
            } else {
                token.text.push_back(line[i]);
                ++i;
            }
        }
        token.quoted = sawQuote && onlyQuoted;
        tokens.push_back(std::move(token));
    }
    return tokens;
}

// Needs digits alone on both sides of the first "..": 1..12 is a range, while 1.., ..5, 1...3 and
// frames=1..3 are not.
bool isRange(const std::string& s) {
    auto dots = s.find("..");
    if (dots == std::string::npos || dots == 0 || dots + 2 >= s.size()) return false;
    auto digits = [](std::string_view v) {
        return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    return digits(std::string_view(s).substr(0, dots)) && digits(std::string_view(s).substr(dots + 2));
}

// Only the first alternative is examined, so 64x64|128x32 counts as a size and is split later.
// Digits are required around the 'x', which keeps words and key=value tokens out.
bool isSize(std::string_view s) {
    auto first = s.substr(0, s.find('|'));
    auto x = first.find('x');
    if (x == std::string_view::npos || x == 0 || x + 1 >= first.size()) return false;
    for (std::size_t i = 0; i < first.size(); ++i)
        if (i != x && !std::isdigit(static_cast<unsigned char>(first[i]))) return false;
    return true;
}

// Returns at least one element, even for empty text, and keeps empty parts, so "a||b" gives three.
// Item::value divides by the number of alternatives and depends on there being one.
std::vector<std::string> splitAlternatives(const std::string& s) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        auto bar = s.find('|', start);
        out.push_back(s.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    return out;
}

// One row for each kind of entry. parseEntry works from these lists, so a new key, word or flag
// has to be added to its row before a manifest can use it.
struct KindRules {
    Kind kind;
    std::string_view keyword;
    std::vector<std::string_view> keys;   // allowed key=value keys
    std::vector<std::string_view> words;  // bare words that name the "wordKey" value
    std::string_view wordKey;
    std::vector<std::string_view> flags;
    bool openKeys = false;  // unknown keys are passed on (particle overrides)
};

const std::vector<KindRules>& rules() {
    // Built once and never changed, so pointers to its rows stay valid; rulesFor returns them and
    // Manifest::parse keeps them between its two passes.
    static const std::vector<KindRules> table = {
        {Kind::Picture, "picture",
         {"size", "color", "shape", "label", "holes", "labelat", "hair", "skin", "spacing", "opacity", "patch", "area"},
         {"background", "fill", "clear", "rect", "round", "ellipse", "diamond", "triangle", "star", "drop",
          "bubble", "cloud", "spots", "baby", "head", "portrait", "eyelids", "pupils", "lips", "smile", "open"},
         "shape", {"nolabel"}},
        {Kind::Sheet, "sheet",
         {"frames", "size", "color", "shape", "label", "texture"},
         {"rect", "round", "ellipse", "diamond", "triangle", "star", "drop", "bubble", "cloud"},
         "shape", {"rotate", "trim", "nolabel"}},
        {Kind::Sound, "sound", {"wave", "tone", "to", "ms", "env", "volume", "tremolo"},
         {"sine", "square", "triangle", "saw", "noise"}, "wave", {"loop"}},
        {Kind::Music, "music", {"wave", "ms", "notes", "volume"}, {"sine", "square", "triangle", "saw"}, "wave", {}},
        {Kind::Particles, "particles", {"preset", "texture", "color"},
         {"water", "sparkle", "smoke", "confetti", "bubbles"}, "preset", {"embed"}, true},
        {Kind::Font, "font", {"px", "chars", "color", "texture", "face"}, {}, "", {}},
    };
    return table;
}

// Returns null for an unknown keyword, which Manifest::parse turns into an error.
const KindRules* rulesFor(std::string_view keyword) {
    for (const auto& r : rules())
        if (r.keyword == keyword) return &r;
    return nullptr;
}

bool contains(const std::vector<std::string_view>& list, std::string_view v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

using Defines = std::map<std::string, std::pair<std::string, std::string>>;  // name -> value, where

// A name runs as far as letters, digits and underscores go, so $SMALL|$BIG holds two names; with
// the values 32x32 and 64x64 it becomes 32x32|64x64. A value put in is not searched again, so a
// '$' inside a define stays as it is.
std::string substituteDefines(const std::string& text, const Defines& defines, const std::string& where) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '$') {
            out.push_back(text[i]);
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && (std::isalnum(static_cast<unsigned char>(text[j])) || text[j] == '_')) ++j;
        std::string name = text.substr(i + 1, j - i - 1);
        auto it = defines.find(name);
        if (name.empty() || it == defines.end()) fail(where, "unknown define $" + name);
        out += it->second.first;
        // Steps back by one because the loop's own increment follows.
        i = j - 1;
    }
    return out;
}

// The first token is the keyword, the second the path, and the rest may come in nearly free order
// since each is recognised by its form. Only the order of ranges among themselves matters, as the
// n-th range fills the n-th %d.
Entry parseEntry(const KindRules& kr, std::vector<Token> tokens, const Defines& defines, const std::string& file,
                 int line) {
    Entry e;
    e.kind = kr.kind;
    e.file = file;
    e.line = line;
    const std::string where = e.where();
    if (tokens.size() < 2 || !tokens[1].quoted) fail(where, "expected a quoted path after '" + std::string(kr.keyword) + "'");
    e.path = tokens[1].text;
    // The search for ".." is on plain text, so a name such as a..b.png is refused as well. Defines
    // are not replaced in the path, because substitution starts with the token after it.
    if (e.path.empty() || e.path.front() == '/' || e.path.find("..") != std::string::npos || e.path.find('\\') != std::string::npos)
        fail(where, "path must be relative, without '..' or '\\': \"" + e.path + "\"");

    // The short forms and key=value share these names, so a key can be given once in any form:
    // 64x64 together with size=32x32 fails.
    auto set = [&](const std::string& key, const std::string& value) {
        if (e.values.count(key)) fail(where, "'" + key + "' given twice");
        e.values[key] = splitAlternatives(value);
    };
    for (std::size_t i = 2; i < tokens.size(); ++i) {
        Token t = tokens[i];
        // A fully quoted token is the label and skips the replacement of defines. Written as
        // label="..." it is an ordinary token, and a $NAME inside it is replaced.
        if (t.quoted) {
            set("label", t.text);
            continue;
        }
        // Has to come before the tests below, so that a define may stand for a range, a size, a
        // colour or a word.
        if (t.text.find('$') != std::string::npos) t.text = substituteDefines(t.text, defines, where);
        if (isRange(t.text)) {
            auto dots = t.text.find("..");
            Range r{std::stoi(t.text.substr(0, dots)), std::stoi(t.text.substr(dots + 2))};
            // Both ends belong to the range, so 3..3 is one number and 5..3 is an error.
            if (r.last < r.first) fail(where, "empty range " + t.text);
            if (r.count() > 1000) fail(where, "range too large " + t.text);
            e.ranges.push_back(r);
        } else if (isSize(t.text)) {
            set("size", t.text);
        } else if (t.text.front() == '#') {
            set("color", t.text);
        } else if (auto eq = t.text.find('='); eq != std::string::npos) {
            std::string key = t.text.substr(0, eq);
            // Where openKeys is set, a key outside the list is stored under its own name instead
            // of being refused.
            if (!contains(kr.keys, key) && !kr.openKeys) fail(where, "unknown key '" + key + "' for " + std::string(kr.keyword));
            set(key, t.text.substr(eq + 1));
        } else {
            // The first alternative decides for the whole token: rect|round starts with a known
            // shape, so both are stored under "shape". A flag has to match as a whole; it is
            // stored under its own name, so repeating it is also an error.
            std::string first = t.text.substr(0, t.text.find('|'));
            if (!kr.wordKey.empty() && contains(kr.words, first)) {
                set(std::string(kr.wordKey), t.text);
            } else if (contains(kr.flags, t.text)) {
                set(t.text, "");
            } else {
                fail(where, "unknown word '" + t.text + "' for " + std::string(kr.keyword));
            }
        }
    }

    // Ranges expand the %d of the path, or for a sheet those of its frame names.
    const std::string& pattern = (e.kind == Kind::Sheet) ? (e.has("frames") ? e.values["frames"].front() : std::string()) : e.path;
    // A sheet's path names a single file, so its ranges number the frames instead. The lack of
    // frames is reported here, before the empty pattern can be compared with the ranges.
    if (e.kind == Kind::Sheet) {
        if (countPlaceholders(e.path) != 0) fail(where, "a sheet path cannot hold %d");
        if (!e.has("frames")) fail(where, "a sheet needs frames=\"name%d.png\"");
    }
    // Every range needs its own %d. "b%d_%d.png" with 1..3 1..2 passes with two each, while
    // "b.png" with 1..3 fails, as all its items would share one path.
    int holes = countPlaceholders(pattern);
    if (holes != static_cast<int>(e.ranges.size()))
        fail(where, std::to_string(holes) + " %d in \"" + pattern + "\" but " + std::to_string(e.ranges.size()) + " range(s)");
    return e;
}

}  // namespace

std::string_view kindName(Kind kind) {
    for (const auto& r : rules())
        if (r.kind == kind) return r.keyword;
    return "?";
}

// The product of the range lengths, or 1 without ranges. For a sheet that is not the number of
// items, because items() makes one item of the whole sheet.
int Entry::itemCount() const {
    int n = 1;
    for (const auto& r : ranges) n *= r.count();
    return n;
}

int countPlaceholders(std::string_view pattern) {
    int n = 0;
    // Moves on by two after each match. Like expandPattern it has no escape for the percent sign,
    // so "%%d" holds one placeholder in both.
    for (auto pos = pattern.find("%d"); pos != std::string_view::npos; pos = pattern.find("%d", pos + 2)) ++n;
    return n;
}

// Fills the placeholders from left to right: "b%d_%d.png" with 2 and 7 gives "b2_7.png". When the
// numbers run out the remaining %d stay in the text, so the frames pattern of a sheet item, which
// has no numbers, comes through unchanged.
std::string expandPattern(std::string_view pattern, const std::vector<int>& numbers) {
    std::string out;
    std::size_t next = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 'd' && next < numbers.size()) {
            out += std::to_string(numbers[next++]);
            ++i;
        } else {
            out.push_back(pattern[i]);
        }
    }
    return out;
}

std::vector<std::vector<int>> rangeTuples(const std::vector<Range>& ranges) {
    // Begins with one empty tuple, so an entry without ranges still yields one item. Each range
    // extends every tuple so far, and the last one varies fastest: 1..2 and 5..6 give (1,5),
    // (1,6), (2,5), (2,6).
    std::vector<std::vector<int>> tuples{{}};
    for (const auto& r : ranges) {
        std::vector<std::vector<int>> next;
        for (const auto& t : tuples)
            for (int v = r.first; v <= r.last; ++v) {
                auto u = t;
                u.push_back(v);
                next.push_back(std::move(u));
            }
        tuples = std::move(next);
    }
    return tuples;
}

std::string Item::value(const std::string& key, const std::string& fallback) const {
    auto it = entry->values.find(key);
    if (it == entry->values.end()) return fallback;
    const auto& alts = it->second;
    // Items take the alternatives in turn: with two colours, the items with index 0, 1 and 2 get
    // the first, the second and the first again. Placeholders in the value get the item's own
    // numbers, so the label "Level %d" follows the path.
    return expandPattern(alts[static_cast<std::size_t>(index) % alts.size()], numbers);
}

Manifest Manifest::parse(const std::vector<std::pair<std::string, std::string>>& files) {
    // Defines first, from every file, so an area may use one declared elsewhere.
    Defines defines;
    // Entries wait here with their tokens until all files have been read; parsing them at once
    // would reject a define that appears further on.
    std::vector<std::tuple<const KindRules*, std::vector<Token>, std::string, int>> pending;
    for (const auto& [name, text] : files) {
        std::istringstream in(text);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // getline leaves the carriage return of a CRLF file on the line, and loadFolder reads
            // in binary mode.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::string where = name + ":" + std::to_string(number);
            auto tokens = tokenize(line, where);
            if (tokens.empty()) continue;
            if (tokens[0].text == "define" && !tokens[0].quoted) {
                // A value with spaces has to be quoted to arrive as one token.
                if (tokens.size() != 3) fail(where, "expected: define NAME VALUE");
                const std::string& key = tokens[1].text;
                if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }))
                    fail(where, "bad define name '" + key + "'");
                // emplace leaves an existing define untouched, so on a repeat `it` is the earlier
                // one and the message can say where it was given, even in another file.
                auto [it, fresh] = defines.emplace(key, std::make_pair(tokens[2].text, where));
                if (!fresh) fail(where, "define " + key + " already given at " + it->second.second);
                continue;
            }
            // A quoted first token is never taken as a keyword, even if its text matches one.
            const KindRules* kr = tokens[0].quoted ? nullptr : rulesFor(tokens[0].text);
            if (!kr) fail(where, "unknown kind '" + tokens[0].text + "'");
            pending.emplace_back(kr, std::move(tokens), name, number);
        }
    }
    Manifest m;
    // Entries keep the order of the files and of the lines in them. The tokens can be moved out
    // because `pending` is not used again.
    for (auto& [kr, tokens, name, number] : pending) m.entries_.push_back(parseEntry(*kr, std::move(tokens), defines, name, number));
    return m;
}

Manifest Manifest::loadFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    std::error_code ec;
    // Looks at this folder alone, not at its subfolders.
    for (const auto& de : std::filesystem::directory_iterator(folder, ec))
        if (de.is_regular_file() && de.path().extension() == ".txt") paths.push_back(de.path());
    // If the folder cannot be opened, the iterator sets ec and starts at its end, so the loop runs
    // zero times and the error shows up here.
    if (ec) throw ManifestError(folder.string() + ": " + ec.message());
    // Gives the entries the same order on every system, since a directory lists its files in no
    // fixed order.
    std::sort(paths.begin(), paths.end());
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& p : paths) {
        std::ifstream in(p, std::ios::binary);
        if (!in) throw ManifestError(p.string() + ": cannot read");
        std::ostringstream text;
        text << in.rdbuf();
        // Messages name the file without its folder.
        files.emplace_back(p.filename().string(), text.str());
    }
    return parse(files);
}

// Every item points at its entry inside this manifest, so the manifest has to outlive the list and
// keep its entries where they are.
std::vector<Item> Manifest::items() const {
    std::vector<Item> out;
    for (const auto& e : entries_) {
        if (e.kind == Kind::Sheet) {  // its ranges expand frames inside the one sheet
            Item item;
            item.entry = &e;
            item.path = e.path;
            out.push_back(std::move(item));
            continue;
        }
        int index = 0;
        // The tuples are a temporary made for this loop, which is why the numbers can be moved
        // into the item.
        for (auto& numbers : rangeTuples(e.ranges)) {
            Item item;
            item.entry = &e;
            item.index = index++;
            // The path has to be expanded before the next line moves the numbers away.
            item.path = expandPattern(e.path, numbers);
            item.numbers = std::move(numbers);
            out.push_back(std::move(item));
        }
    }
    return out;
}

}  // namespace packgen
