// The writer thread: jobs in the order they were posted, and the work left for when it is
// idle run only once the queue is empty, which draining waits for too.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "commands/writer.hpp"

namespace lexivo::commands {
namespace {
using namespace std::chrono_literals;

TEST(WriterThread, IdleWorkWaitsForEveryQueuedJobAndDrainingWaitsForIt) {
    std::mutex mutex;
    std::vector<std::string> order;
    const auto note = [&](const char* what) {
        std::lock_guard lock(mutex);
        order.emplace_back(what);
    };
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    Writer writer([&] { note("idle"); });
    writer.post([&] {
        released.wait();
        note("first");
    });
    writer.post([&] { note("second"); });  // queued while the first runs
    release.set_value();
    ASSERT_TRUE(writer.drain(60s));
    writer.post([&] { note("third"); });
    ASSERT_TRUE(writer.drain(60s));
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "idle", "third", "idle"}));
}

}  // namespace
}  // namespace lexivo::commands
