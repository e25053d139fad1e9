#pragma once
// One background thread running jobs in the order they were posted: the store's disk
// work leaves the window's thread, and what the document saved in one order lands on
// disk in that order.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lexivo::commands {

class Writer {
public:
    // `when_idle` runs on the thread each time the last queued job is done: work that may
    // wait (folding a long log) goes there, after the answers and never before a queued job.
    explicit Writer(std::function<void()> when_idle = {});
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;
    // Runs what is still queued, then stops the thread.
    ~Writer();

    void post(std::function<void()> job);

    // Waits until every job posted so far has run, and the idle work after them, at most
    // `limit`; true when they all did.
    bool drain(std::chrono::milliseconds limit);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> jobs_;
    std::function<void()> when_idle_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace lexivo::commands
