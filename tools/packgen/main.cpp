// packgen: builds the placeholder art and sound pack from the manifest folder.
//   packgen --manifests assets/manifest --out build/assets [--prune] [--jobs N]
//   packgen --manifests assets/manifest --list
//   packgen --manifests assets/manifest --scan . (asset literals in app/ kit/ screens/ the manifest lacks)
//   packgen --manifests assets/manifest --source . --picture-table build/ScreenPictures.cpp
#include <charconv>
#include <chrono>
#include <iostream>
#include <thread>

#include "cli/CommandLine.h"

#include "packgen/LiteralScanner.h"
#include "packgen/Manifest.h"
#include "packgen/Pack.h"
#include "packgen/PictureTable.h"

// Parses the command line, loads the manifest folder into a Pack, and then lists, scans, writes a
// picture table or writes the pack. The modes are tested in that order; listing always ends the
// run, while a scan or picture table goes on to the next step only if --out is given. Exit code 2
// means a usage error, 1 means an exception or a scan-only run with findings, and 0 means success.
// Results go to standard output and errors to standard error.
int main(int argc, char** argv) {
    cli::CommandLine cl("packgen", "Builds the placeholder asset pack from the manifest files");
    std::string manifests, out, scanRoot, jobsText, sourceRoot, pictureTable;
    bool prune = false, list = false, quiet = false;
    cl.option("--manifests", manifests, "Folder of manifest *.txt files", "DIR").required();
    cl.option("--out", out, "Output folder (the pack root)", "DIR");
    cl.flag("--prune", prune, "Remove files an earlier run wrote that the manifest no longer lists");
    cl.option("--jobs", jobsText, "Worker threads, 1 to 64 (default: the cores, at most 6)", "N");
    cl.flag("--list", list, "Print the planned files instead of writing them");
    cl.option("--scan", scanRoot, "Source root: report asset literals in app/, kit/, screens/ that no entry declares",
              "DIR");
    cl.option("--source", sourceRoot, "Source root of the game, for --picture-table", "DIR");
    cl.option("--picture-table", pictureTable,
              "Write the C++ table of the pictures each screen folder's code names (needs --source)", "FILE");
    cl.flag("--quiet", quiet, "Print nothing on success");
    // Starting at argv + 1 leaves out the program name. The bound variables hold their option
    // values only after this call.
    const auto parsed = cl.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.outcome == cli::CommandLine::Outcome::Help) {
        std::cout << parsed.message;
        return 0;
    }
    if (parsed.outcome == cli::CommandLine::Outcome::Error) {
        std::cerr << "packgen: " << parsed.message << "\n";
        return 2;
    }
    // hardware_concurrency may return 0 when the core count is unknown, so it is raised to 1
    // before the cap of 6. A 16-core machine therefore gets 6 workers, and only an explicit --jobs
    // can go higher.
    int jobs = std::min(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())), 6);
    if (!jobsText.empty()) {
        const auto [end, ec] = std::from_chars(jobsText.data(), jobsText.data() + jobsText.size(), jobs);
        // Comparing end with the end of the text rejects partly numeric input such as "4x", which
        // from_chars would otherwise read as 4. Values too large for int are caught through ec.
        if (ec != std::errc() || end != jobsText.data() + jobsText.size() || jobs < 1 || jobs > 64) {
            std::cerr << "packgen: --jobs: '" << jobsText << "' is not a whole number from 1 to 64\n";
            return 2;
        }
    }

    try {
        // The clock starts before loading, so the reported seconds cover manifest parsing as well
        // as writing. steady_clock is unaffected by changes to the system time.
        const auto start = std::chrono::steady_clock::now();
        auto manifest = packgen::Manifest::loadFolder(manifests);
        packgen::Pack pack(manifest);
        if (list) {
            for (const auto& f : pack.files()) std::cout << f.path << "\n";
            return 0;
        }
        if (!scanRoot.empty()) {
            auto missing = packgen::findUndeclaredAssets(scanRoot, {"app", "kit", "screens"}, pack.declaredLiterals());
            for (const auto& m : missing) std::cout << m.file << ":" << m.line << ": \"" << m.literal << "\" is in no manifest\n";
            // On its own, a scan works as a check whose exit code tells a build script whether
            // anything was undeclared. With --out the findings are still printed, but they don't
            // stop the run or change its exit code.
            if (out.empty()) return missing.empty() ? 0 : 1;
        }
        if (!pictureTable.empty()) {
            // This is checked here rather than during option parsing, so a missing --source is
            // reported only after the manifests have loaded.
            if (sourceRoot.empty()) {
                std::cerr << "packgen: --picture-table needs --source\n";
                return 2;
            }
            packgen::writeIfChanged(pictureTable, packgen::pictureTableSource(packgen::picturesByFolder(sourceRoot, pack)));
            if (out.empty()) return 0;
        }
        // Reaching this point without --out means that no mode was chosen, since a finished scan
        // or picture table has already returned.
        if (out.empty()) {
            std::cerr << "packgen: give --out, --list, --scan or --picture-table\n";
            return 2;
        }
        auto report = pack.write(out, prune, jobs);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!quiet)
            std::cout << "packgen: " << pack.files().size() << " files (" << report.written << " written, " << report.unchanged
                      << " unchanged, " << report.removed << " removed) in " << seconds << " s\n";
    } catch (const std::exception& ex) {
        // Exceptions from loading, scanning or writing end up here as one line and exit code 1,
        // which keeps them distinct from usage errors.
        std::cerr << "packgen: " << ex.what() << "\n";
        return 1;
    }
    return 0;
}
