#pragma once
// ChangeWaiter on a connection of its own that LISTENs to the server's commit notifications.
#include "shared/change_waiter.hpp"
#include "shared/connection.hpp"
#include "shared/server_settings.hpp"

namespace lexivo::shared {

class ServerChangeListener final : public ChangeWaiter {
public:
    // Throws SharedError with the joining kinds.
    explicit ServerChangeListener(const ServerSettings& settings);

    std::optional<std::int64_t> wait_for_change(std::chrono::milliseconds timeout) override;

private:
    std::optional<std::int64_t> take_announced();

    Connection connection_;
};

}  // namespace lexivo::shared
