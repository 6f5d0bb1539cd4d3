// Pictures read and decoded on worker threads before the game asks for them
// (the next screen's, while the current one still plays). The workers only
// read files and decode them; what they made goes back to the game thread,
// which alone owns the texture cache and the nodes.
//
// Memory: the pictures being decoded and those waiting to be taken stay
// within a room the owner sets (what its budget has left); a picture that
// does not fit, cannot be read or does not decode is simply skipped, so the
// game thread later loads it the ordinary way, with the ordinary log line.
//
//   DecodeAhead ahead(2);
//   ahead.setRoom(64 << 20);
//   ahead.request({{"BathScene/bg.jpg", fs::assetPath("BathScene/bg.jpg")}});
//   ahead.takeFinished(out, 16);          // on the game thread, each tick
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace engine {

class DecodeAhead {
public:
    struct Picture {
        std::string name;            // as requested: the asset path
        std::filesystem::path file;  // what was read
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;   // premultiplied, rows top to bottom
        size_t byteSize() const { return rgba.size(); }
    };

    explicit DecodeAhead(int threads);
    // Drops what is queued and waits for the pictures being decoded.
    ~DecodeAhead();
    DecodeAhead(const DecodeAhead&) = delete;
    DecodeAhead& operator=(const DecodeAhead&) = delete;

    struct Job {
        std::string name;
        std::filesystem::path file;
    };
    // Queues pictures in order, after those queued before, taking the lock
    // once; a name already queued, being decoded or waiting to be taken is
    // left out.
    void request(std::vector<Job> jobs);
    // Moves up to `max` finished pictures to `out`, oldest first.
    void takeFinished(std::vector<Picture>& out, size_t max);
    // The picture of that name when a worker has decoded it (waiting for the
    // worker when it is on it right now). Null when it was not asked for,
    // failed, was skipped, or was still queued (it is then dropped from the
    // queue: the caller decodes it sooner itself).
    std::optional<Picture> claim(std::string_view name);

    // Bytes of pixels that may be held at once, decoding and waiting. A
    // picture handed over takes its bytes out of the room with it.
    void setRoom(size_t bytes);
    size_t heldBytes() const;
    // Forgets everything queued and waiting and waits for the workers:
    // nothing is held afterwards.
    void drop();
    // Waits until nothing is queued or being decoded.
    void waitIdle();
    int threads() const { return static_cast<int>(workers_.size()); }

private:
    void work();
    // Under the lock: the name is queued, busy or waiting.
    bool known(std::string_view name) const;
    bool busyWith(std::string_view name) const;
    // Under the lock: a picture leaves for the owner.
    void handOver(size_t bytes);

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // workers: a job or the end
    std::condition_variable done_;  // a job finished
    std::deque<Job> queue_;
    std::vector<std::string> busy_;  // names being decoded, one per worker at most
    std::deque<Picture> finished_;
    size_t held_ = 0;  // bytes reserved by busy workers and held by finished pictures
    size_t room_ = 0;
    uint64_t generation_ = 0;  // drop() starts a new one; older work is discarded
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

}  // namespace engine
