#pragma once
// How the host learns that other users committed: it waits on a ChangeWaiter, then
// fetches changes_since its last sequence. The interface keeps the host free of how
// the news arrives.
#include <chrono>
#include <cstdint>
#include <optional>

namespace lexivo::shared {

class ChangeWaiter {
public:
    virtual ~ChangeWaiter() = default;
    // The highest change sequence announced since the last call, waiting up to `timeout`
    // for one; nullopt when none came. Throws SharedError offline when the server is gone.
    virtual std::optional<std::int64_t> wait_for_change(std::chrono::milliseconds timeout) = 0;
};

}  // namespace lexivo::shared
