// The programs' option parser: values and flags land in their variables, and
// every kind of bad command line is an error naming what is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "cli/CommandLine.h"

namespace {

// What one run of the parser gave: its result and the variables its options write to.
struct Parsed {
    cli::CommandLine::Result result;
    std::string out, script;
    bool quiet = false, prune = false;
};

// Sets up the same options for every case. The parser keeps pointers to the fields of p, so p is
// declared first and outlives it.
Parsed parse(const std::vector<std::string>& args) {
    Parsed p;
    cli::CommandLine cl("prog", "Does things");
    // --out must be given but may be repeated, while --script must exist and may come once, so the
    // cases can reach each of these rules.
    cl.option("--out", p.out, "Output folder", "DIR").required();
    cl.option("--script", p.script, "Script to play", "FILE").existingFile().once();
    cl.flag("-q,--quiet", p.quiet, "Say nothing");
    cl.flag("--prune", p.prune, "Prune");
    cl.footer("Exit status: 0 when done.");
    cl.strayHint("files go after --script");
    p.result = cl.parse(args);
    return p;
}

// Runs a table of command lines through parse(). An unknown option is reported as soon as it is
// met, before the check for required ones, so rows such as --qiet without --out still expect the
// unknown-option message.
TEST(CommandLine, ValuesAndFlagsOrAnErrorNamingTheFault) {
    const auto file = std::filesystem::temp_directory_path() / ("cli-test-" + std::to_string(::getpid()));
    // The temporary stream closes at the end of this statement, so the file exists before the
    // first case needs it.
    std::ofstream(file) << "x";
    using O = cli::CommandLine::Outcome;
    // One row of the table; out and quiet are compared only where the outcome is Ok.
    struct Case {
        std::vector<std::string> args;
        O outcome;
        const char* message;  // a part of the error
        const char* out;
        bool quiet;
    };
    const Case cases[] = {
        {{"--out", "a"}, O::Ok, "", "a", false},
        {{"--out=b", "-q"}, O::Ok, "", "b", true},
        {{"--quiet", "--out", "c", "--out", "d"}, O::Ok, "", "d", true},  // the last one given counts
        {{"--out", "-e"}, O::Ok, "", "-e", false},                       // a value may start with a dash
        {{"--script", file.string(), "--out", "f"}, O::Ok, "", "f", false},
        {{}, O::Error, "--out is required", "", false},
        {{"--out"}, O::Error, "--out needs a value (DIR)", "", false},
        {{"--out", "a", "--bogus"}, O::Error,
         "unknown option --bogus; the options are -h/--help, --out, --script, -q/--quiet, --prune", "a", false},
        // A near miss names the option meant.
        {{"--out", "a", "--prnue"}, O::Error, "unknown option --prnue (did you mean --prune?); the options", "a", false},
        {{"--scrpit", "x"}, O::Error, "unknown option --scrpit (did you mean --script?)", "", false},
        {{"--qiet"}, O::Error, "unknown option --qiet (did you mean --quiet?)", "", false},
        {{"-x"}, O::Error, "unknown option -x; the options", "", false},  // no guess from one letter
        {{"--script", file.string(), "--script", file.string(), "--out", "g"}, O::Error,
         "--script is given more than once", "", false},
        {{"--out", "a", "stray"}, O::Error, "'stray' is not an option (files go after --script)", "a", false},
        {{"--quiet=yes", "--out", "a"}, O::Error, "--quiet takes no value", "", false},
        {{"--out", "a", "--script", "/no/such/file"}, O::Error, "--script: no such file: /no/such/file", "a", false},
        {{"--out", "a", "-h"}, O::Help, "Usage: prog [OPTIONS]", "a", false},
    };
    for (const Case& c : cases) {
        // Rows have no names, so a failure is traced by its joined arguments.
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        const Parsed p = parse(c.args);
        EXPECT_EQ(p.result.outcome, c.outcome);
        // An empty expected part is found in any message, so the Ok rows pass here.
        EXPECT_NE(p.result.message.find(c.message), std::string::npos) << p.result.message;
        if (c.outcome == O::Ok) {
            EXPECT_EQ(p.out, c.out);
            EXPECT_EQ(p.quiet, c.quiet);
            // No Ok row gives --prune, so it must keep its initial false even when --quiet is set.
            EXPECT_FALSE(p.prune);
        }
    }
    std::filesystem::remove(file);
}

// The required --out is missing here, yet help is expected: parse() returns at --help before it
// looks for what is required.
TEST(CommandLine, HelpListsEveryOptionWithItsValue) {
    const Parsed p = parse({"--help"});
    // Stops the test on failure, since the checks below make sense only for the help text.
    ASSERT_EQ(p.result.outcome, cli::CommandLine::Outcome::Help);
    // The leading spaces tie these parts to the left column of the option list.
    for (const char* line : {"Does things\n", "  -h,--help", "  --out DIR ", "Output folder (required)",
                             "  --script FILE ", "  -q,--quiet ", "  --prune "})
        EXPECT_NE(p.result.message.find(line), std::string::npos) << line;
    // The footer comes after the options, apart from them.
    EXPECT_TRUE(p.result.message.ends_with(" Prune\n\nExit status: 0 when done.\n")) << p.result.message;
}

}  // namespace
