/*
 * Waits for the server's change notifications on a dedicated connection and reports the highest
 * sequence number announced. Each round empties libpq's queue first, then sleeps on the socket and
 * reads what came in.
 */
#include "shared/server_change_listener.hpp"

#include <poll.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <string>

#include "shared/entry_sync.hpp"
#include "shared/shared_error.hpp"

namespace lexivo::shared {

ServerChangeListener::ServerChangeListener(const ServerSettings& settings) : connection_(settings) {
    connection_.exec("LISTEN " + std::string(change_channel));
}

// Several waiting notifications become one answer: 7, 9 and 8 give 9. Payloads that do not start
// with a number are skipped.
std::optional<std::int64_t> ServerChangeListener::take_announced() {
    std::optional<std::int64_t> highest;
    while (PGnotify* raw = PQnotifies(connection_.raw())) {
        const std::unique_ptr<PGnotify, void (*)(void*)> notify(raw, &PQfreemem);
        std::int64_t seq = 0;
        const char* payload = notify->extra;
        if (std::from_chars(payload, payload + std::strlen(payload), seq).ec == std::errc{})
            highest = std::max(highest.value_or(seq), seq);
    }
    return highest;
}

std::optional<std::int64_t> ServerChangeListener::wait_for_change(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Must come before poll: a notification already read into libpq's memory no longer makes
        // the socket readable.
        if (const auto announced = take_announced()) return announced;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd socket{.fd = PQsocket(connection_.raw()), .events = POLLIN, .revents = 0};
        if (socket.fd < 0) fail(SharedErrorKind::offline);
        // An interrupted poll is no failure; the loop goes round again with the time that is left.
        if (poll(&socket, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) fail(SharedErrorKind::offline);
        if (PQconsumeInput(connection_.raw()) == 0 || connection_.lost()) fail(SharedErrorKind::offline);
    }
}

}  // namespace lexivo::shared
