/*
 * Runs posted jobs one at a time on a single thread: post() and the destructor signal wake_, the
 * loop signals idle_ for drain(), and mutex_ guards the queue and both flags.
 */
#include "writer.hpp"

namespace lexivo::commands {

// thread_ is the last member declared, so the queue, lock and flags exist before run() starts
// using them.
Writer::Writer(std::function<void()> when_idle) : when_idle_(std::move(when_idle)), thread_([this] { run(); }) {}

Writer::~Writer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Writer::post(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

bool Writer::drain(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return idle_.wait_for(lock, limit, [this] { return jobs_.empty() && !busy_; });
}

void Writer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, nothing left
        auto job = std::move(jobs_.front());
        jobs_.pop_front();
        // Set under the same lock as the pop, so drain() cannot take an empty queue for rest while
        // the job still runs.
        busy_ = true;
        lock.unlock();
        job();
        lock.lock();
        if (jobs_.empty() && when_idle_) {
            lock.unlock();
            when_idle_();
            lock.lock();
        }
        busy_ = false;
        // Checked again because a job may have been posted while the idle work ran unlocked.
        if (jobs_.empty()) idle_.notify_all();
    }
}

}  // namespace lexivo::commands
