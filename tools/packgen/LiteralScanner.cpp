// A small C++ lexer for string literals and the asset-path coverage scan.
#include "packgen/LiteralScanner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <sstream>

namespace packgen {

namespace {

// The cast matters because isalnum is undefined for negative values, which bytes above 127 have
// where char is signed.
bool isIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Reads the escape after a backslash at s[i]; appends its character and returns the
// index after it. Unknown escapes keep the character.
std::size_t readEscape(std::string_view s, std::size_t i, std::string& out) {
    // A backslash that ends the source has nothing to escape. The index returned is then the end
    // of the text, which stops the caller's loop.
    if (i + 1 >= s.size()) return i + 1;
    char c = s[i + 1];
    switch (c) {
        case 'n': out.push_back('\n'); return i + 2;
        case 't': out.push_back('\t'); return i + 2;
        case 'r': out.push_back('\r'); return i + 2;
        case '0': out.push_back('\0'); return i + 2;
        case 'x': {
            // Takes every hex digit that follows, as C++ does, and keeps the low byte: \x41 gives
            // 4 * 16 + 1 = 65, the letter A.
            std::size_t j = i + 2;
            int v = 0;
            while (j < s.size() && std::isxdigit(static_cast<unsigned char>(s[j]))) {
                v = v * 16 + std::stoi(std::string(1, s[j]), nullptr, 16);
                ++j;
            }
            out.push_back(static_cast<char>(v & 0xFF));
            return j;
        }
        // Also serves the escaped quote and backslash, which stand for themselves.
        default: out.push_back(c); return i + 2;
    }
}

}  // namespace

// Goes through the source once. Each round of the loop either skips one piece of code and
// continues, or sets `quote` to an opening quote and reads the literal at the bottom. Whatever is
// neither whitespace nor a comment clears `joinable`, so only literals that truly stand side by
// side are merged.
std::vector<StringLiteral> findStringLiterals(std::string_view s) {
    std::vector<StringLiteral> out;
    int line = 1;
    bool joinable = false;  // only whitespace and comments since the last literal
    std::size_t i = 0;
    const std::size_t n = s.size();
    // Block comments and raw strings are jumped over in one step, so the newlines inside them have
    // to be added here or later literals would report too low a line.
    auto countLines = [&](std::size_t from, std::size_t to) {
        to = std::min(to, n);
        line += static_cast<int>(std::count(s.begin() + static_cast<long>(from), s.begin() + static_cast<long>(to), '\n'));
    };
    while (i < n) {
        const char c = s[i];
        if (c == '\n') {
            ++line;
            ++i;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '/') {
            while (i < n && s[i] != '\n') ++i;
            continue;
        }
        if (c == '/' && i + 1 < n && s[i + 1] == '*') {
            std::size_t end = s.find("*/", i + 2);
            // A comment that is never closed takes the rest of the source.
            end = end == std::string_view::npos ? n : end + 2;
            countLines(i, end);
            i = end;
            continue;
        }
        bool raw = false;
        std::size_t quote = std::string_view::npos;
        if (c == '"') {
            quote = i;
        } else if (isIdentChar(c)) {
            // An encoding prefix of a literal, or a word or number skipped whole.
            std::size_t j = i;
            while (j < n && isIdentChar(s[j])) ++j;
            // The separators have to be consumed with the number; left alone, the apostrophe would
            // look like the start of a character literal and hide the code after it.
            if (std::isdigit(static_cast<unsigned char>(c)))  // digit separators: 1'000'000
                while (j + 1 < n && s[j] == '\'' && isIdentChar(s[j + 1]))
                    for (++j; j < n && isIdentChar(s[j]); ++j) {
                    }
            const std::string_view word = s.substr(i, j - i);
            static constexpr std::array<std::string_view, 9> kPrefixes = {"u8", "u", "U", "L", "R", "u8R", "uR", "UR", "LR"};
            // A prefix counts only when the whole word is in the list and touches the quote. Any
            // other word is skipped, and a quote right behind it is read as a plain literal in the
            // next round.
            if (j < n && s[j] == '"' && std::find(kPrefixes.begin(), kPrefixes.end(), word) != kPrefixes.end()) {
                raw = word.back() == 'R';
                quote = j;
            } else {
                i = j;
                joinable = false;
                continue;
            }
        } else if (c == '\'') {
            // Skipped whole so that '"' does not open a string. A backslash steps over two
            // characters, so the escaped apostrophe in '\'' does not end the literal.
            std::size_t j = i + 1;
            while (j < n && s[j] != '\'' && s[j] != '\n') j += (s[j] == '\\') ? 2 : 1;
            i = std::min(n, j + 1);
            joinable = false;
            continue;
        }
        // Operators and punctuation end up here. A comma between two literals therefore keeps them
        // apart.
        if (quote == std::string_view::npos) {
            joinable = false;
            ++i;
            continue;
        }
        // Saved before the literal is read, because a raw string can move `line` on.
        const int startLine = line;
        std::string text;
        std::size_t j = quote + 1;
        if (raw) {
            // The text between the quote and the parenthesis is the delimiter: R"x(a)x" ends at
            // )x" and holds a, with no escapes decoded. Without any parenthesis the scan stops and
            // returns what it has found so far.
            std::size_t paren = s.find('(', j);
            if (paren == std::string_view::npos) break;
            const std::string closing = ")" + std::string(s.substr(j, paren - j)) + "\"";
            std::size_t end = s.find(closing, paren + 1);
            // An unclosed raw string takes the rest of the source as its text.
            if (end == std::string_view::npos) end = n;
            text = std::string(s.substr(paren + 1, std::min(end, n) - paren - 1));
            countLines(i, end);
            j = std::min(n, end + closing.size());
        } else {
            // An ordinary literal also ends at a line break, which is left in place for the main
            // loop to count.
            while (j < n && s[j] != '"' && s[j] != '\n') {
                if (s[j] == '\\') j = readEscape(s, j, text);
                else text.push_back(s[j++]);
            }
            if (j < n && s[j] == '"') ++j;
        }
        if (joinable && !out.empty()) out.back().text += text;
        else out.push_back({std::move(text), startLine});
        joinable = true;
        i = j;
    }
    return out;
}

bool looksLikeAssetPath(std::string_view literal) {
    static constexpr std::array<std::string_view, 7> kExtensions = {".png", ".jpg", ".mp3", ".wav", ".ogg", ".plist", ".fnt"};
    if (literal.empty() || literal.front() == '/') return false;
    std::string lower(literal);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (auto ext : kExtensions) {
        // Requiring a name longer than the extension also keeps the index below in range, so a
        // bare ".png" is refused here.
        if (lower.size() <= ext.size() || lower.compare(lower.size() - ext.size(), ext.size(), ext) != 0) continue;
        char before = lower[lower.size() - ext.size() - 1];
        // "pics/a.PNG" passes, as the comparison uses the lowercase copy, while "pics/.png" has a
        // slash before the extension and fails.
        return before != '/';  // needs a file name in front of the extension
    }
    return false;
}

std::vector<UndeclaredAsset> findUndeclaredAssets(const std::filesystem::path& root, const std::vector<std::string>& folders,
                                                  const std::set<std::string>& declared) {
    std::vector<UndeclaredAsset> out;
    for (const auto& folder : folders) {
        const auto base = root / folder;
        std::error_code ec;
        // A folder that is missing or is not a directory adds nothing to the result and raises no
        // error.
        if (!std::filesystem::is_directory(base, ec)) continue;
        for (auto it = std::filesystem::recursive_directory_iterator(base, ec); it != std::filesystem::recursive_directory_iterator();
             it.increment(ec)) {
            if (ec) break;
            const auto& path = it->path();
            const auto ext = path.extension();
            // The extension is compared exactly, so case matters here, unlike in
            // looksLikeAssetPath.
            if (!it->is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream in(path, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // Each literal owns its text, so the temporary source string may go away before the
            // loop runs. The lookup in `declared` uses the spelling in the code, including case,
            // and a path used in two places is listed twice.
            for (const auto& lit : findStringLiterals(text.str()))
                if (looksLikeAssetPath(lit.text) && !declared.count(lit.text))
                    out.push_back({std::filesystem::relative(path, root).generic_string(), lit.line, lit.text});
        }
    }
    // Directory iteration has no fixed order, so the order of the report comes from this sort
    // alone.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return std::tie(a.file, a.line) < std::tie(b.file, b.line); });
    return out;
}

}  // namespace packgen
