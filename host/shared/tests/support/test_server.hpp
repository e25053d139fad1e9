#pragma once
// The cluster with-postgres.sh started, as the tests see it.
#include <string>

#include "shared/server_settings.hpp"

namespace lexivo::shared::testing {

// Verified TLS to the test cluster, as its administrator, on `database`.
ServerSettings settings_for(const std::string& database);

// A new empty database, named for the running test.
std::string fresh_database();

// Runs the shell command the script gave in `variable` (LEXIVO_PG_STOP, LEXIVO_PG_START).
void run_server_control(const char* variable);

// Stops the server for the scope, and starts it again even when a check fails.
class ServerDown {
public:
    ServerDown();
    ~ServerDown();
    ServerDown(const ServerDown&) = delete;
    ServerDown& operator=(const ServerDown&) = delete;
    void bring_back();

private:
    bool down_ = true;
};

}  // namespace lexivo::shared::testing
