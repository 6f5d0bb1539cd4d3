// The script parser: every command's form, and bad lines named by number.
#include <gtest/gtest.h>

#include "desktop/Script.h"

using namespace desktop;

namespace {

// Gives script text to parseScript and checks either the command list it returns or the
// ScriptError it throws. Good commands are read from the `body` variant with std::get, which
// throws when the parser picked another command type. Bad lines come from a table of text,
// expected line and message fragment, and each row runs as a test of its own. A scramble with a
// fixed seed then looks for exceptions of other types, and loadScript is tried on a path that does
// not exist. The tests share no state, so their order does not matter.
template <class T>
const T& only(const Script& s) {
    // A wrong count is only recorded here. With an empty list, at(0) then throws and the test
    // still fails, where [0] would read past the end.
    EXPECT_EQ(s.commands.size(), 1u);
    // The result refers into `s`, so a script passed as a temporary has to be used within the same
    // full expression.
    return std::get<T>(s.commands.at(0).body);
}

TEST(ScriptParser, ReadsEveryCommand) {
    const Script s = parseScript(R"(# a comment line
wait 1.5
frames 3      # trailing comment
down 10 20
move 11 21 2
up 12 22 2
touches down 1 2 3 4
tap 320 480
drag 0 0 100 50 0.5
drag 0 0 100 50 0.5 4
background
foreground
start BathScene 3
start MenuScene
dump after the tap
dump
screenshot shots/a.png
seed 42
monkey 2
monkey 2 7
visit-unseen 1
)",
                                 "t.script");
    // Fatal on purpose: the checks below index up to 19 without a bounds check.
    ASSERT_EQ(s.commands.size(), 20u);
    EXPECT_EQ(s.commands[0].line, 2);
    EXPECT_DOUBLE_EQ(std::get<cmd::Wait>(s.commands[0].body).seconds, 1.5);
    EXPECT_EQ(std::get<cmd::Frames>(s.commands[1].body).count, 3);
    const auto& down = std::get<cmd::Finger>(s.commands[2].body);
    EXPECT_EQ(down.phase, engine::TouchPhase::Began);
    // The finger id may be left out and is then 0; the next two commands give 2.
    EXPECT_EQ(down.id, 0);
    EXPECT_EQ(down.at, (engine::Vec2{10, 20}));
    EXPECT_EQ(std::get<cmd::Finger>(s.commands[3].body).id, 2);
    EXPECT_EQ(std::get<cmd::Finger>(s.commands[4].body).phase, engine::TouchPhase::Ended);
    const auto& t = std::get<cmd::Fingers>(s.commands[5].body);
    ASSERT_EQ(t.at.size(), 2u);
    EXPECT_EQ(t.at[1], (engine::Vec2{3, 4}));
    EXPECT_EQ(std::get<cmd::Tap>(s.commands[6].body).at, (engine::Vec2{320, 480}));
    // Without N the field tests as false. A given 0 is refused in the table of bad lines, so an
    // absent count cannot be mistaken for a given one.
    EXPECT_FALSE(std::get<cmd::Drag>(s.commands[7].body).moves);
    EXPECT_EQ(std::get<cmd::Drag>(s.commands[8].body).moves, 4);
    EXPECT_TRUE(std::holds_alternative<cmd::Background>(s.commands[9].body));
    EXPECT_TRUE(std::holds_alternative<cmd::Foreground>(s.commands[10].body));
    EXPECT_EQ(std::get<cmd::Start>(s.commands[11].body).baby, 3);
    // A screen with no number after it gets baby 1, the lowest of the accepted 1 to 4.
    EXPECT_EQ(std::get<cmd::Start>(s.commands[12].body).baby, 1);
    // The rest of the line is one label with its inner spaces kept, not three arguments.
    EXPECT_EQ(std::get<cmd::Dump>(s.commands[13].body).label, "after the tap");
    EXPECT_EQ(std::get<cmd::Dump>(s.commands[14].body).label, "");
    EXPECT_EQ(std::get<cmd::Screenshot>(s.commands[15].body).file, "shots/a.png");
    EXPECT_EQ(std::get<cmd::Seed>(s.commands[16].body).value, 42u);
    EXPECT_FALSE(std::get<cmd::Monkey>(s.commands[17].body).seed);
    EXPECT_EQ(std::get<cmd::Monkey>(s.commands[18].body).seed, 7u);
    EXPECT_EQ(s.commands[19].line, 21);
}

TEST(ScriptParser, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    EXPECT_TRUE(parseScript("").commands.empty());
    EXPECT_TRUE(parseScript("\n   \n# only a comment\n\t\n").commands.empty());
    // The carriage return must go before the number is read, since trailing characters make a
    // number invalid, as "wait 1s" shows.
    EXPECT_EQ(only<cmd::Wait>(parseScript("wait 1\r\n")).seconds, 1.0);  // CRLF files
    // The last hex escape ends at 'w' because that is no hex digit; a command starting with a to f
    // would be swallowed by it.
    EXPECT_EQ(only<cmd::Wait>(parseScript("\xEF\xBB\xBFwait 2\n")).seconds, 2.0);  // a byte-order mark
}

struct BadLine {
    const char* text;
    int line;
    // Only a part of the message, looked up as a substring.
    const char* message;
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, NameTheLineAndTheFault) {
    const BadLine& bad = GetParam();
    try {
        parseScript(bad.text, "bad.script");
        // Reached only if the bad text was accepted. An exception of another type passes the
        // handler below and gtest reports it as a failure.
        FAIL() << "accepted: " << bad.text;
    } catch (const ScriptError& e) {
        EXPECT_EQ(e.line(), bad.line) << e.what();
        EXPECT_NE(e.message().find(bad.message), std::string::npos) << e.what();
        // rfind from position 0 can match only at the very start, so this is a prefix check:
        // "bad.script:3: " for the row that begins with two blank lines.
        EXPECT_EQ(std::string(e.what()).rfind("bad.script:" + std::to_string(bad.line) + ": ", 0), 0u) << e.what();
    }
}

// Several rows sit just past a limit. "touches down 1 2 3" has enough arguments but leaves 3
// without a Y, and the long touches row holds 22 numbers, which is 11 fingers against the 10
// allowed.
INSTANTIATE_TEST_SUITE_P(
    Parser, BadLines,
    ::testing::Values(BadLine{"wait 1\ntapp 1 2", 2, "unknown command 'tapp'"},
                      BadLine{"wait", 1, "'wait' takes 1 argument, got 0"},
                      BadLine{"wait 1 2", 1, "takes 1 argument"},
                      BadLine{"wait -1", 1, "negative"},
                      BadLine{"wait nan", 1, "not a number"},
                      BadLine{"wait 1e9", 1, "longer than a day"},
                      BadLine{"wait 1s", 1, "not a number"},
                      BadLine{"frames 1.5", 1, "not a whole number"},
                      BadLine{"frames -3", 1, "not a whole number"},
                      BadLine{"\n\ndown 10", 3, "takes 2 to 3 arguments"},
                      BadLine{"down 10 x", 1, "coordinate 'x'"},
                      BadLine{"down 10 1e7", 1, "out of range"},
                      BadLine{"down 1 2 99", 1, "finger id '99' is out of range"},
                      BadLine{"touches sideways 1 2", 1, "not down, move or up"},
                      BadLine{"touches down 1 2 3", 1, "an X and a Y for every finger"},
                      BadLine{"touches down", 1, "takes 3 to"},
                      BadLine{"touches down 1 1 2 2 3 3 4 4 5 5 6 6 7 7 8 8 9 9 10 10 11 11", 1, "at most 10"},
                      BadLine{"tap 1", 1, "usage: tap X Y"},
                      BadLine{"drag 0 0 1 1", 1, "usage: drag X1 Y1 X2 Y2 S [N]"},
                      BadLine{"drag 0 0 1 1 1 0", 1, "at least 1"},
                      BadLine{"background now", 1, "takes 0 arguments"},
                      BadLine{"start", 1, "takes 1 to 2"},
                      BadLine{"start ../x", 1, "not a screen class name"},
                      BadLine{"start BathScene 5", 1, "baby '5' is out of range (1 to 4)"},
                      BadLine{"start BathScene 0", 1, "baby '0' is out of range (1 to 4)"},
                      BadLine{"screenshot", 1, "takes 1 argument"},
                      BadLine{"screenshot a b", 1, "takes 1 argument"},
                      BadLine{"seed 99999999999999999999999", 1, "out of range"},
                      BadLine{"seed x", 1, "not a whole number"},
                      BadLine{"monkey 1 2 3", 1, "takes 1 to 2"},
                      BadLine{"wait 1\x01", 1, "control character 0x01"},
                      BadLine{"wait 1\x7F", 1, "control character 0x7F"}));

// Mangled scripts are either read or refused with a ScriptError; nothing else escapes.
TEST(ScriptParser, MangledScriptsNeverEscapeAsAnythingElse) {
    const std::string base = "wait 1\ndown 10 20 1\ndrag 0 0 5 5 0.5 3\ntouches move 1 2 3 4\nstart BathScene 2\n";
    // A fixed seed gives the same 3000 texts on every run, so a failure can be repeated.
    uint64_t x = 12345;
    auto next = [&] {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat quickly, so the high ones are used. The shift
        // leaves 31 bits, which fit the result without loss.
        return static_cast<uint32_t>(x >> 33);
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text = base;
        // One to six bytes are overwritten, with any value from 0 to 255, so the length stays the
        // same while NULs, line breaks and broken UTF-8 can turn up.
        for (int k = 0, n = 1 + static_cast<int>(next() % 6); k < n; ++k)
            text[next() % text.size()] = static_cast<char>(next() % 256);
        try {
            // The result is dropped because both outcomes pass: a script that is read, or a
            // ScriptError.
            parseScript(text);
        } catch (const ScriptError&) {
        }
    }
}

TEST(ScriptParser, UnreadableFileIsAnErrorAtLineZero) {
    try {
        loadScript("/nonexistent/dir/x.script");
        FAIL();
    } catch (const ScriptError& e) {
        // Lines in a script count from 1, so 0 marks an error that belongs to the file as a whole.
        EXPECT_EQ(e.line(), 0);
        EXPECT_NE(std::string(e.what()).find("cannot read"), std::string::npos);
    }
}

}  // namespace
