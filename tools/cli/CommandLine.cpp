/*
 * Collects option descriptions through chained calls, then reads a command line against them in
 * one pass. Each entry points at a variable of the caller, which must still live when parse()
 * runs. The first fault ends parsing, and values stored before it stay written. Nothing is printed
 * here: help and errors travel back as the message of the result.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace cli {

CommandLine::CommandLine(std::string program, std::string description)
    : program_(std::move(program)), description_(std::move(description)) {}

namespace {

// Empty pieces are dropped and spaces are kept: "-q,--quiet" gives two names, and a trailing comma
// adds none.
std::vector<std::string> splitNames(std::string_view names) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= names.size()) {
        const size_t comma = names.find(',', start);
        const size_t end = comma == std::string_view::npos ? names.size() : comma;
        if (end > start) out.emplace_back(names.substr(start, end - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return out;
}

// Edits between two words, to suggest the option a typo meant.
size_t distance(std::string_view a, std::string_view b) {
    // Only one row of the edit table is kept: row[j] is the cost of turning the first i letters of
    // a into the first j of b.
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // Holds the previous row's value at j - 1, which row[j - 1] no longer has once
        // overwritten.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t up = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

CommandLine& CommandLine::option(std::string_view names, std::string& value, std::string help, std::string valueName) {
    entries_.push_back({splitNames(names), std::move(help), std::move(valueName), &value, nullptr});
    return *this;
}

CommandLine& CommandLine::flag(std::string_view names, bool& value, std::string help) {
    // The null value pointer is what marks an entry as a flag in parse() and help().
    entries_.push_back({splitNames(names), std::move(help), {}, nullptr, &value});
    return *this;
}

// Like existingFile() and once(), this acts on the entry added last, so it must follow its option;
// with no entries it does nothing.
CommandLine& CommandLine::required() {
    if (!entries_.empty()) entries_.back().required = true;
    return *this;
}

CommandLine& CommandLine::existingFile() {
    if (!entries_.empty()) entries_.back().existingFile = true;
    return *this;
}

CommandLine& CommandLine::once() {
    if (!entries_.empty()) entries_.back().once = true;
    return *this;
}

CommandLine& CommandLine::footer(std::string text) {
    footer_ = std::move(text);
    return *this;
}

CommandLine& CommandLine::strayHint(std::string text) {
    strayHint_ = std::move(text);
    return *this;
}

std::string CommandLine::unknownOption(const std::string& name) const {
    // Help is handled by parse() and has no entry, so its names are added by hand.
    std::vector<std::vector<std::string>> all{{"-h", "--help"}};
    for (const Entry& e : entries_) all.push_back(e.names);
    std::string known, closest;
    // At most two edits count as near: --prnue is two replacements from --prune. On a tie the
    // earlier name stays.
    size_t best = 3;  // suggest only near misses
    for (const auto& names : all) {
        std::string joined;
        for (const std::string& n : names) {
            joined += (joined.empty() ? "" : "/") + n;
            if (!n.starts_with("--")) continue;  // one letter is too short to guess from
            if (const size_t d = distance(name, n); d < best) {
                best = d;
                closest = n;
            }
        }
        known += (known.empty() ? "" : ", ") + joined;
    }
    return "unknown option " + name + (closest.empty() ? "" : " (did you mean " + closest + "?)") +
           "; the options are " + known;
}

const CommandLine::Entry* CommandLine::find(std::string_view name) const {
    for (const Entry& e : entries_)
        for (const std::string& n : e.names)
            if (n == name) return &e;
    return nullptr;
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) const {
    auto error = [](std::string message) { return Result{Outcome::Error, std::move(message)}; };
    // Keyed by entry, not by name, so -q and --quiet count as the same option.
    std::set<const Entry*> given;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Arguments are read in order, so help wins only over faults that come after it. In "--out
        // -h" the -h is already taken as the value.
        if (arg == "-h" || arg == "--help") return {Outcome::Help, help()};
        // An empty argument or a lone dash counts as a stray word too.
        if (arg.size() < 2 || arg[0] != '-')
            return error("'" + arg + "' is not an option" + (strayHint_.empty() ? "" : " (" + strayHint_ + ")"));
        // Splits at the first equals sign, so --out=a=b gives the value a=b; without one, the name
        // is the whole argument.
        const size_t eq = arg.find('=');
        const std::string name = arg.substr(0, eq);
        const Entry* e = find(name);
        if (!e) return error(unknownOption(name));
        if (e->once && given.contains(e)) return error(name + " is given more than once");
        if (!e->value) {
            if (eq != std::string::npos) return error(name + " takes no value");
            *e->set = true;
        } else {
            std::string value;
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
            } else if (i + 1 < args.size()) {
                // Takes the next argument whatever it looks like and steps past it, so it is not
                // read as an option.
                value = args[++i];
            } else {
                return error(name + " needs a value (" + e->valueName + ")");
            }
            // Checked before the value is stored, so a bad path leaves the caller's variable as it
            // was. A folder fails as well.
            if (e->existingFile && !std::filesystem::is_regular_file(value))
                return error(name + ": no such file: " + value);
            *e->value = value;
        }
        given.insert(e);
    }
    // Can be judged only once all arguments are read. The message uses the last name, the long one
    // in "-q,--quiet".
    for (const Entry& e : entries_)
        if (e.required && !given.contains(&e)) return error(e.names.back() + " is required");
    return {};
}

std::string CommandLine::help() const {
    std::vector<std::pair<std::string, std::string>> rows{{"-h,--help", "Print this help and exit"}};
    for (const Entry& e : entries_) {
        std::string left;
        for (const std::string& n : e.names) left += (left.empty() ? "" : ",") + n;
        // An existingFile() option shows FILE whatever its value name is.
        if (e.value) left += " " + (e.existingFile ? std::string("FILE") : e.valueName);
        rows.emplace_back(left, e.help + (e.required ? " (required)" : ""));
    }
    // The widest left part sets the column: beside "--script FILE" (13), "--out DIR" (9) is
    // followed by 6 spaces.
    size_t width = 0;
    for (const auto& [left, right] : rows) width = std::max(width, left.size());
    std::string out = description_ + "\nUsage: " + program_ + " [OPTIONS]\n\nOptions:\n";
    for (const auto& [left, right] : rows) out += "  " + left + std::string(width + 2 - left.size(), ' ') + right + "\n";
    if (!footer_.empty()) out += "\n" + footer_ + "\n";
    return out;
}

}  // namespace cli
