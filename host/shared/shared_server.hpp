#pragma once
// A client's link to the department's server: opened and schema-checked on join, and
// reopened by the next operation after the server came back. While the server is away
// every operation throws SharedError offline and changes nothing; the caller keeps its
// queue and sends it again in order. Not thread-safe: one thread owns an instance (the
// listener for notifications has a connection of its own, ServerChangeListener).
#include <optional>
#include <string>

#include "shared/connection.hpp"
#include "shared/server_settings.hpp"

namespace lexivo::shared {

class SharedServer {
public:
    // Joins: connects and prepares the schema. Throws SharedError with the joining kinds.
    SharedServer(ServerSettings settings, std::string author);

    const std::string& author() const { return author_; }

    // The open connection, reopened when the last one was lost; SharedError offline
    // when the server cannot be reached now.
    Connection& connection();

private:
    ServerSettings settings_;
    std::string author_;
    std::optional<Connection> connection_;
};

}  // namespace lexivo::shared
