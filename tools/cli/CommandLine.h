// Command-line options: `--name VALUE` (or `--name=VALUE`) options and flags,
// each with a short help line, parsed into the caller's variables. What a
// value means (a number, a size) is for the caller to check.
//
//   cli::CommandLine cl("packgen", "Builds the placeholder asset pack");
//   cl.option("--out", out, "Output folder", "DIR");
//   cl.flag("--prune", prune, "Remove what the manifest no longer lists");
//   const auto r = cl.parse(args);   // r.outcome: Ok, Help (r.message is the help) or Error
//
// An unknown option is answered with the options there are and the one a typo most
// likely meant.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

class CommandLine {
public:
    CommandLine(std::string program, std::string description);

    // `names` is one name or several separated by commas ("-q,--quiet").
    // The value is written only when the option is given.
    CommandLine& option(std::string_view names, std::string& value, std::string help, std::string valueName = "TEXT");
    CommandLine& flag(std::string_view names, bool& value, std::string help);
    // The option must be given.
    CommandLine& required();
    // The option's value must name an existing file.
    CommandLine& existingFile();
    // The option may be given once; otherwise the last one given counts.
    CommandLine& once();
    // Text the help ends with (keys, examples, exit statuses).
    CommandLine& footer(std::string text);
    // Said after "'WORD' is not an option" for a word that is no option.
    CommandLine& strayHint(std::string text);

    enum class Outcome { Ok, Help, Error };
    struct Result {
        Outcome outcome = Outcome::Ok;
        std::string message;  // the help text, or what is wrong
    };
    // `args` without the program name. -h and --help ask for the help.
    Result parse(const std::vector<std::string>& args) const;
    std::string help() const;

private:
    struct Entry {
        std::vector<std::string> names;
        std::string help;
        std::string valueName;  // empty for a flag
        std::string* value = nullptr;
        bool* set = nullptr;
        bool required = false;
        bool existingFile = false;
        bool once = false;
    };
    const Entry* find(std::string_view name) const;
    std::string unknownOption(const std::string& name) const;

    std::string program_;
    std::string description_;
    std::string footer_;
    std::string strayHint_;
    std::vector<Entry> entries_;
};

}  // namespace cli
