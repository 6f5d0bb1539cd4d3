// Parser of the player's script language.
#include "desktop/Script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/platform/FileSystem.h"

namespace desktop {
namespace {

constexpr size_t kMaxScriptBytes = 16u * 1024u * 1024u;

// Carriage returns count as blanks, so a line from a file with CRLF endings loses its '\r' here.
// The result is a view into `s`, not a copy.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string_view> split(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
        // Blanks at the end of the line bring the scan here with no word left; without this test
        // an empty word would be added.
        if (i >= s.size()) break;
        size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r') ++j;
        out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// Reads the arguments of one line, turning every problem into a message for it.
class Args {
public:
    // `source` is kept by reference and the words are views, so an Args must not outlive the
    // script text or the source name. parseScript uses it within one turn of its loop.
    Args(const std::string& source, int line, std::string_view name, std::vector<std::string_view> words)
        : source_(source), line_(line), name_(name), words_(std::move(words)) {}

    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(source_, line_, message); }

    size_t count() const { return words_.size(); }
    void expectCount(size_t min, size_t max) const {
        if (words_.size() < min || words_.size() > max) {
            std::string want = min == max ? std::to_string(min) : std::to_string(min) + " to " + std::to_string(max);
            fail("'" + std::string(name_) + "' takes " + want + (max == 1 ? " argument" : " arguments") + ", got " +
                 std::to_string(words_.size()) + " (usage: " + usage() + ")");
        }
    }

    std::string_view word(size_t i) const { return words_.at(i); }

    // Demands that the whole word is used, so "1.5s" fails. from_chars accepts "inf" and "nan",
    // which is why isfinite is asked too, and it ignores the locale, so the decimal sign is a
    // point on every machine.
    double number(size_t i, const char* what) const {
        const std::string_view w = words_.at(i);
        double v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(v))
            fail(std::string(what) + " '" + std::string(w) + "' is not a number");
        return v;
    }

    float coordinate(size_t i) const {
        const double v = number(i, "coordinate");
        // Far beyond any screen, and beyond what a float keeps exact enough to hit-test.
        if (std::fabs(v) > 1e6) fail("coordinate '" + std::string(words_.at(i)) + "' is out of range");
        return static_cast<float>(v);
    }

    // Takes words i and i + 1. The caller must have checked the count first, or words_.at() throws
    // an exception that carries no script line.
    engine::Vec2 point(size_t i) const { return {coordinate(i), coordinate(i + 1)}; }

    double seconds(size_t i) const {
        const double v = number(i, "duration");
        if (v < 0) fail("duration '" + std::string(words_.at(i)) + "' is negative");
        if (v > kMaxCommandSeconds) fail("duration '" + std::string(words_.at(i)) + "' is longer than a day");
        return v;
    }

    // Tells a number outside the limits from a word that is no number. With a maximum of 31, "32"
    // is out of range, while "3x" and "-1" are not whole numbers. A value too big for 64 bits is
    // caught by its error code, as `v` is not set then.
    uint64_t unsignedInt(size_t i, const char* what, uint64_t max, uint64_t min = 0) const {
        const std::string_view w = words_.at(i);
        uint64_t v = 0;
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
        const bool whole = end == w.data() + w.size();
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && whole && (v > max || v < min)))
            fail(std::string(what) + " '" + std::string(w) + "' is out of range (" + std::to_string(min) + " to " +
                 std::to_string(max) + ")");
        if (ec != std::errc() || end != w.data() + w.size())
            fail(std::string(what) + " '" + std::string(w) + "' is not a whole number");
        return v;
    }

    engine::TouchPhase phase(size_t i) const {
        const std::string_view w = words_.at(i);
        if (w == "down") return engine::TouchPhase::Began;
        if (w == "move") return engine::TouchPhase::Moved;
        if (w == "up") return engine::TouchPhase::Ended;
        // fail() is [[noreturn]], so the function needs no return value after it.
        fail("touch phase '" + std::string(w) + "' is not down, move or up");
    }

private:
    std::string usage() const;

    const std::string& source_;
    int line_;
    std::string_view name_;
    std::vector<std::string_view> words_;
};

struct Syntax {
    std::string_view name;
    std::string_view usage;
};

// Feeds the usage hints and the list of known commands; it does not steer the parsing. A new
// command needs a row here and a branch in parseLine.
constexpr Syntax kSyntax[] = {
    {"wait", "wait S"},
    {"frames", "frames N"},
    {"down", "down X Y [ID]"},
    {"move", "move X Y [ID]"},
    {"up", "up X Y [ID]"},
    {"touches", "touches down|move|up X1 Y1 X2 Y2 ..."},
    {"tap", "tap X Y"},
    {"drag", "drag X1 Y1 X2 Y2 S [N]"},
    {"background", "background"},
    {"foreground", "foreground"},
    {"start", "start SCREEN [BABY]"},
    {"dump", "dump [LABEL]"},
    {"screenshot", "screenshot FILE"},
    {"seed", "seed N"},
    {"monkey", "monkey S [SEED]"},
    {"visit-unseen", "visit-unseen S"},
};

std::string Args::usage() const {
    for (const auto& s : kSyntax)
        if (s.name == name_) return std::string(s.usage);
    return std::string(name_);
}

// Checks the shape only: a letter or underscore, then letters, digits or underscores. Whether such
// a screen exists is not decided here.
bool isScreenName(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

// Each branch checks the argument count before reading a word, so the index accesses stay in
// range. "dump" does not come through here, because parseScript takes its label from the raw line.
CommandBody parseLine(std::string_view name, const Args& a) {
    constexpr uint64_t kMaxFingerId = 31;
    // At 60 ticks a second, this puts frame and move counts under the same limit as durations.
    const double maxTicks = kMaxCommandSeconds * 60.0;

    if (name == "wait") {
        a.expectCount(1, 1);
        return cmd::Wait{a.seconds(0)};
    }
    if (name == "frames") {
        a.expectCount(1, 1);
        return cmd::Frames{static_cast<int64_t>(a.unsignedInt(0, "frame count", static_cast<uint64_t>(maxTicks)))};
    }
    if (name == "down" || name == "move" || name == "up") {
        a.expectCount(2, 3);
        const auto phase = name == "down" ? engine::TouchPhase::Began
                           : name == "move" ? engine::TouchPhase::Moved
                                            : engine::TouchPhase::Ended;
        // The id is optional and finger 0 is meant when it is left out.
        const int id = a.count() == 3 ? static_cast<int>(a.unsignedInt(2, "finger id", kMaxFingerId)) : 0;
        return cmd::Finger{phase, a.point(0), id};
    }
    if (name == "touches") {
        // With fewer than three words this call is certain to throw; it is made for its message.
        // The smallest valid form is a phase and one point.
        if (a.count() < 3) a.expectCount(3, 1 + 2 * kMaxFingers);
        const auto phase = a.phase(0);
        // The phase takes one word, so the rest must be even: "down 10 20 30" leaves three and is
        // refused.
        if ((a.count() - 1) % 2 != 0) a.fail("'touches' needs an X and a Y for every finger");
        if ((a.count() - 1) / 2 > static_cast<size_t>(kMaxFingers))
            a.fail("'touches' takes at most " + std::to_string(kMaxFingers) + " fingers");
        cmd::Fingers f{phase, {}};
        // Steps over the phase and then goes in pairs: "down 10 20 30 40" has a count of 5 and
        // reads points at 1 and 3.
        for (size_t i = 1; i < a.count(); i += 2) f.at.push_back(a.point(i));
        return f;
    }
    if (name == "tap") {
        a.expectCount(2, 2);
        return cmd::Tap{a.point(0)};
    }
    if (name == "drag") {
        a.expectCount(5, 6);
        // `moves` stays empty unless N is given, so whoever plays the drag can tell no count from
        // a chosen one.
        cmd::Drag d{a.point(0), a.point(2), a.seconds(4), std::nullopt};
        if (a.count() == 6) {
            const uint64_t n = a.unsignedInt(5, "move count", static_cast<uint64_t>(maxTicks));
            if (n == 0) a.fail("move count must be at least 1");
            d.moves = static_cast<int64_t>(n);
        }
        return d;
    }
    if (name == "background") {
        a.expectCount(0, 0);
        return cmd::Background{};
    }
    if (name == "foreground") {
        a.expectCount(0, 0);
        return cmd::Foreground{};
    }
    if (name == "start") {
        a.expectCount(1, 2);
        if (!isScreenName(a.word(0))) a.fail("'" + std::string(a.word(0)) + "' is not a screen class name");
        int baby = 1;
        // The trailing 4, 1 are the maximum and then the minimum, so babies run from 1 to 4, and 1
        // is used when none is named.
        if (a.count() == 2) baby = static_cast<int>(a.unsignedInt(1, "baby", 4, 1));
        return cmd::Start{std::string(a.word(0)), baby};
    }
    if (name == "screenshot") {
        a.expectCount(1, 1);
        return cmd::Screenshot{std::string(a.word(0))};
    }
    if (name == "seed") {
        a.expectCount(1, 1);
        return cmd::Seed{a.unsignedInt(0, "seed", UINT64_MAX)};
    }
    if (name == "monkey") {
        a.expectCount(1, 2);
        cmd::Monkey m{a.seconds(0), std::nullopt};
        if (a.count() == 2) m.seed = a.unsignedInt(1, "seed", UINT64_MAX);
        return m;
    }
    if (name == "visit-unseen") {
        a.expectCount(1, 1);
        return cmd::VisitUnseen{a.seconds(0)};
    }
    // Reached only when no branch matched. fail() throws, so the function does not run off its
    // end.
    std::string known;
    for (const auto& syntax : kSyntax) known += (known.empty() ? "" : ", ") + std::string(syntax.name);
    a.fail("unknown command '" + std::string(name) + "' (commands: " + known + ")");
}

}  // namespace

// what() reads like "tour.txt:12: message", while the line and the bare message are also kept
// apart.
ScriptError::ScriptError(const std::string& source, int line, const std::string& message)
    : std::runtime_error(source + ":" + std::to_string(line) + ": " + message), line_(line), message_(message) {}

// Goes line by line and throws at the first bad one, so a caller gets either the whole script or
// none of it. Every command keeps its line number.
Script parseScript(std::string_view text, std::string source) {
    Script script;
    script.source = std::move(source);
    int lineNo = 0;
    // Editors on some systems start UTF-8 files with a byte-order mark.
    size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // `pos` moves past text.size() only after the last line. For "wait 1\n", 7 characters long,
    // the second turn starts at 7, finds an empty line, sets `pos` to 8 and ends the loop.
    while (pos <= text.size()) {
        const size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++lineNo;

        // The comment goes first, so it may hold any characters, and a '#' cannot be part of a
        // dump label or a file name.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = trim(line);
        if (line.empty()) continue;
        // Stops invisible characters from ending up in a word or label. Tabs are allowed as
        // separators; a '\r' in mid-line is refused, since trim() removed only those at the ends.
        for (char c : line)
            if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) {
                char code[8];
                std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(c));
                throw ScriptError(script.source, lineNo, std::string("control character ") + code + " in line");
            }

        auto words = split(line);
        const std::string_view name = words.front();
        if (name == "dump") {
            // The label is the rest of the line, spaces included.
            const std::string_view label = trim(line.substr(name.size()));
            script.commands.push_back({lineNo, cmd::Dump{std::string(label)}});
            continue;
        }
        words.erase(words.begin());
        Args args(script.source, lineNo, name, std::move(words));
        script.commands.push_back({lineNo, parseLine(name, args)});
    }
    return script;
}

Script loadScript(const std::filesystem::path& file) {
    const std::string source = file.string();
    std::error_code ec;
    // Gives an oversized file its own message. A script of exactly the limit passes, and the read
    // below is capped as well.
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) > kMaxScriptBytes)
        throw ScriptError(source, 0, "the script is larger than 16 MB");
    const auto bytes = engine::fs::readFile(file, kMaxScriptBytes);
    if (!bytes) throw ScriptError(source, 0, "cannot read the script");
    // The text is only a view of `bytes`, which lives until the return; the commands hold their
    // own strings, so the script does not depend on it afterwards.
    return parseScript(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), source);
}

}  // namespace desktop
