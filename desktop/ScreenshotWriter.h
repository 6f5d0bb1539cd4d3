// Screenshots taken during window play without holding up a frame: the scene
// is drawn on the game thread (it owns the nodes), then a worker thread
// encodes and writes the file, which appears under its name only when whole.
// What became of each comes back on the game thread through poll().
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Geometry.h"

namespace desktop {

class ScreenshotWriter {
public:
    struct Done {
        std::filesystem::path file;  // the file written; when it failed, the name asked for
        bool ok = false;
        std::string error;
    };

    ScreenshotWriter();
    // Writes every picture still queued, then stops the worker.
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Draws the running scene at `pixels` now and queues it to be saved as a
    // new file `dir`/`stem`.png (or `stem`-2.png, ... when that is taken; no
    // file is replaced). False (nothing queued) for a size with no pixels.
    bool save(const std::filesystem::path& dir, const std::string& stem, engine::Size pixels);
    // Calls `report` for each picture finished since the last call, on the
    // calling thread, after logging what the worker logged for it.
    void poll(const std::function<void(const Done&)>& report);
    // Waits until every queued picture is written.
    void finish();

private:
    struct Job {
        std::filesystem::path dir;
        std::string stem;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    struct Finished {
        Done done;
        std::vector<std::string> log;
    };
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    std::vector<Finished> finished_;
    std::vector<std::vector<uint8_t>> spare_;  // pixel buffers handed back for reuse
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace desktop
