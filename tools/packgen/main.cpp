// packgen: builds the placeholder art and sound pack from the manifest folder.
//   packgen --manifests assets/manifest --out build/assets [--prune] [--jobs N]
//   packgen --manifests assets/manifest --list
//   packgen --manifests assets/manifest --scan . (asset literals in app/ kit/ screens/ the manifest lacks)
#include <chrono>
#include <iostream>
#include <thread>

#include <CLI/CLI.hpp>

#include "packgen/LiteralScanner.h"
#include "packgen/Manifest.h"
#include "packgen/Pack.h"

int main(int argc, char** argv) {
    CLI::App app{"Builds the placeholder asset pack from the manifest files"};
    std::string manifests, out, scanRoot;
    bool prune = false, list = false, quiet = false;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    jobs = std::min(jobs, 6);
    app.add_option("--manifests", manifests, "Folder of manifest *.txt files")->required();
    app.add_option("--out", out, "Output folder (the pack root)");
    app.add_flag("--prune", prune, "Remove files an earlier run wrote that the manifest no longer lists");
    app.add_option("--jobs", jobs, "Worker threads")->check(CLI::Range(1, 64));
    app.add_flag("--list", list, "Print the planned files instead of writing them");
    app.add_option("--scan", scanRoot, "Source root: report asset literals in app/, kit/, screens/ that no entry declares");
    app.add_flag("--quiet", quiet, "Print nothing on success");
    CLI11_PARSE(app, argc, argv);

    try {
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
            if (out.empty()) return missing.empty() ? 0 : 1;
        }
        if (out.empty()) {
            std::cerr << "packgen: give --out, --list or --scan\n";
            return 2;
        }
        auto report = pack.write(out, prune, jobs);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!quiet)
            std::cout << "packgen: " << pack.files().size() << " files (" << report.written << " written, " << report.unchanged
                      << " unchanged, " << report.removed << " removed) in " << seconds << " s\n";
    } catch (const std::exception& ex) {
        std::cerr << "packgen: " << ex.what() << "\n";
        return 1;
    }
    return 0;
}
