// The log seen from a worker thread: what a thread logs while it holds a
// ThreadLogBuffer waits there, and reaches the sinks only when handed over.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"

namespace {

TEST(ThreadLogBuffer, AWorkersLinesWaitUntilTheyAreHandedOver) {
    engine::LogCapture sinks;
    std::vector<std::string> held;
    std::thread worker([&] {
        engine::ThreadLogBuffer buffer;
        engine::logf("cannot write %s", "a.png");
        {
            engine::ThreadLogBuffer inner;  // a nested one takes what is logged while it lives
            engine::log("inner line");
            EXPECT_EQ(inner.take(), std::vector<std::string>{"inner line"});
        }
        engine::log("second");
        held = buffer.take();
        EXPECT_TRUE(buffer.take().empty());
    });
    worker.join();
    EXPECT_TRUE(sinks.lines().empty());
    EXPECT_EQ(held, (std::vector<std::string>{"cannot write a.png", "second"}));
    engine::log("on the game thread");  // no buffer here: straight to the sinks
    EXPECT_EQ(sinks.lines(), std::vector<std::string>{"on the game thread"});
}

}  // namespace
