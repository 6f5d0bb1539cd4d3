// The decode-ahead workers: a queue of files, a reservation of room for each
// picture before its pixels exist, and finished pictures waiting to be taken.
#include "engine/media/DecodeAhead.h"

#include <algorithm>

#include "engine/media/Image.h"
#include "engine/platform/FileSystem.h"

namespace engine {

// Zero or negative threads still gives one worker. Workers start at once, which works because
// workers_ is the last member declared: the mutex and queue they use already exist. Until setRoom
// is called the room is 0 and every picture is skipped.
DecodeAhead::DecodeAhead(int threads) {
    for (int i = 0; i < std::max(1, threads); ++i) workers_.emplace_back([this] { work(); });
}

DecodeAhead::~DecodeAhead() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so a worker about to sleep on wake_ cannot miss it.
        stopping_ = true;
        queue_.clear();
        ++generation_;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

// With a room of 100 and 30 held, handing over 30 leaves a room of 70 and 0 held. The min keeps
// room_ from wrapping below zero after setRoom has lowered it.
void DecodeAhead::handOver(size_t bytes) {
    held_ -= bytes;
    // The owner counts them now: they stay out of the room until it says again.
    room_ -= std::min(room_, bytes);
}

bool DecodeAhead::busyWith(std::string_view name) const {
    return std::find(busy_.begin(), busy_.end(), name) != busy_.end();
}

bool DecodeAhead::known(std::string_view name) const {
    if (busyWith(name)) return true;
    if (std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.name == name; })) return true;
    return std::any_of(finished_.begin(), finished_.end(), [&](const Picture& p) { return p.name == name; });
}

void DecodeAhead::request(std::vector<Job> jobs) {
    {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        // Each job is checked after the ones before it were queued, so a name repeated within one
        // batch is also left out.
        for (Job& job : jobs)
            if (!known(job.name)) queue_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void DecodeAhead::takeFinished(std::vector<Picture>& out, size_t max) {
    std::lock_guard lock(mutex_);
    while (max-- > 0 && !finished_.empty()) {
        // Must come before the move, which empties the pixels that byteSize() counts.
        handOver(finished_.front().byteSize());
        out.push_back(std::move(finished_.front()));
        finished_.pop_front();
    }
}

std::optional<DecodeAhead::Picture> DecodeAhead::claim(std::string_view name) {
    std::unique_lock lock(mutex_);
    if (auto q = std::find_if(queue_.begin(), queue_.end(), [&](const Job& j) { return j.name == name; });
        q != queue_.end()) {
        queue_.erase(q);
        return std::nullopt;
    }
    // A worker on it now finishes sooner than a fresh start here would.
    done_.wait(lock, [&] { return !busyWith(name); });
    auto f = std::find_if(finished_.begin(), finished_.end(), [&](const Picture& p) { return p.name == name; });
    // The worker may have finished without a picture: unreadable, no room, or dropped meanwhile.
    if (f == finished_.end()) return std::nullopt;
    Picture picture = std::move(*f);
    finished_.erase(f);
    handOver(picture.byteSize());
    return picture;
}

void DecodeAhead::setRoom(size_t bytes) {
    std::lock_guard lock(mutex_);
    room_ = bytes;
}

size_t DecodeAhead::heldBytes() const {
    std::lock_guard lock(mutex_);
    return held_;
}

void DecodeAhead::drop() {
    std::unique_lock lock(mutex_);
    // Raised before the wait, so workers still decoding find their generation outdated and discard
    // the result. They give back their own reservations; only the finished pictures are subtracted
    // here.
    ++generation_;
    queue_.clear();
    for (const Picture& p : finished_) held_ -= p.byteSize();
    finished_.clear();
    done_.wait(lock, [&] { return busy_.empty(); });
}

void DecodeAhead::waitIdle() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return queue_.empty() && busy_.empty(); });
}

void DecodeAhead::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        const uint64_t generation = generation_;
        // Leaving the queue and becoming busy happen under one lock, so known() and waitIdle()
        // never see the job in neither place.
        busy_.push_back(job.name);
        lock.unlock();

        // Failures are not reported: the game thread meets them again when it
        // loads the picture itself, and says so then.
        size_t reserved = 0;
        std::optional<DecodedImage> image;
        if (auto bytes = fs::readFile(job.file, fs::kMaxAssetBytes)) {
            if (const auto info = inspectImage(*bytes)) {
                const size_t need = info->decodedBytes();
                lock.lock();
                // The full decoded size is reserved before decoding, so several workers together
                // stay within the room. With a room of 100 and 60 held, a picture needing 50 is
                // skipped, not queued again.
                if (generation == generation_ && held_ + need <= room_) {
                    held_ += need;
                    reserved = need;
                }
                lock.unlock();
                if (reserved) image = decodeImage(*bytes);
            }
        }

        lock.lock();
        busy_.erase(std::find(busy_.begin(), busy_.end(), job.name));
        // The reservation is swapped for the picture's real size under the same lock, so the bytes
        // are not counted twice.
        held_ -= reserved;
        if (image && generation == generation_ && !stopping_) {
            Picture p{std::move(job.name), std::move(job.file), image->width, image->height, std::move(image->rgba)};
            held_ += p.byteSize();
            finished_.push_back(std::move(p));
        }
        // Also sent when no picture came out, since claim() and drop() wait for the name to leave
        // busy_.
        done_.notify_all();
    }
}

}  // namespace engine
