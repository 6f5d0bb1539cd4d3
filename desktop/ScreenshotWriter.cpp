/*
 * Passes pictures from the game thread to one worker and brings the outcomes back. save() draws
 * and queues a job, work() encodes and writes it, and poll() hands over the result. `mutex_`
 * guards the queue, results, spare buffers and both flags; drawing, writing and reporting run with
 * it released.
 */
#include "desktop/ScreenshotWriter.h"

#include <cmath>

#include "desktop/Screenshot.h"
#include "engine/media/PngEncoder.h"
#include "engine/platform/Log.h"

namespace desktop {

ScreenshotWriter::ScreenshotWriter() : worker_([this] { work(); }) {}

ScreenshotWriter::~ScreenshotWriter() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the change cannot slip between the worker's test and its sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

bool ScreenshotWriter::save(const std::filesystem::path& dir, const std::string& stem, engine::Size pixels) {
    Job job;
    job.dir = dir;
    job.stem = stem;
    job.width = static_cast<int>(std::lround(pixels.width));
    job.height = static_cast<int>(std::lround(pixels.height));
    if (job.width <= 0 || job.height <= 0) return false;
    {
        std::lock_guard lock(mutex_);
        if (!spare_.empty()) {
            job.rgba = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    renderScene(pixels, job.rgba);
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
    return true;
}

void ScreenshotWriter::poll(const std::function<void(const Done&)>& report) {
    std::vector<Finished> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    // Runs unlocked, so `report` may call save() without deadlock.
    for (const Finished& f : finished) {
        for (const std::string& line : f.log) engine::log(line);
        report(f.done);
    }
}

void ScreenshotWriter::finish() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough: the last job leaves it before being written, hence `busy_`.
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void ScreenshotWriter::work() {
    engine::PngEncoder encoder;  // its buffers stay with the worker
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, with everything written
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        Finished f;
        f.done.file = job.dir / (job.stem + ".png");
        {
            // Holds the worker's log lines for poll().
            engine::ThreadLogBuffer held;
            const auto written =
                writeNewScreenshot(job.dir, job.stem, job.width, job.height, job.rgba.data(), encoder, &f.done.error);
            f.log = held.take();
            if (written) f.done.file = *written;
            f.done.ok = written.has_value();
        }
        lock.lock();
        finished_.push_back(std::move(f));
        spare_.push_back(std::move(job.rgba));
        busy_ = false;
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace desktop
