/*
 * Keeps one connection to the server, with its schema prepared, and replaces it on demand once it
 * is lost.
 */
#include "shared/shared_server.hpp"

#include <utility>

#include "shared/schema.hpp"
#include "shared/shared_error.hpp"

namespace lexivo::shared {

SharedServer::SharedServer(ServerSettings settings, std::string author)
    : settings_(std::move(settings)), author_(std::move(author)) {
    connection_.emplace(settings_);
    prepare_schema(*connection_);
}

Connection& SharedServer::connection() {
    if (connection_ && !connection_->lost()) return *connection_;
    connection_.reset();
    try {
        connection_.emplace(settings_);
    } catch (const SharedError& error) {
        // Only a reopening turns unreachable into offline; the constructor lets it through.
        if (error.kind() == SharedErrorKind::unreachable) fail(SharedErrorKind::offline);
        throw;
    }
    // Someone may have upgraded the schema while we were away.
    try {
        prepare_schema(*connection_);
    } catch (...) {
        // Without this, the next call would return an open connection whose schema was never
        // accepted.
        connection_.reset();
        throw;
    }
    return *connection_;
}

}  // namespace lexivo::shared
