/*
 * Connects the tests to a real PostgreSQL server described by environment variables.
 * settings_for() turns these into connection settings, fresh_database() uses them to create a
 * separate database, and ServerDown stops the server for as long as it lives or until bring_back()
 * is called.
 */
#include "test_server.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "shared/connection.hpp"

namespace lexivo::shared::testing {

namespace {

std::string required(const char* variable) {
    const char* value = std::getenv(variable);
    if (value == nullptr) throw std::runtime_error(std::string(variable) + " unset: run through with-postgres.sh");
    return value;
}

}  // namespace

ServerSettings settings_for(const std::string& database) {
    return {.host = required("LEXIVO_PG_HOST"),
            .port = static_cast<std::uint16_t>(std::stoi(required("LEXIVO_PG_PORT"))),
            .database = database,
            .user = required("LEXIVO_PG_USER"),
            .password = required("LEXIVO_PG_PASSWORD"),
            .transport = Transport::verified_tls,
            .ca_file = required("LEXIVO_PG_CA_FILE")};
}

std::string fresh_database() {
    // The counter keeps names apart even when one test asks for several databases.
    static std::atomic<int> created{0};
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = "t" + std::to_string(++created) + "_";
    // Only lower-case letters, digits and underscores remain, so the name can stand unquoted in
    // SQL and is not changed by PostgreSQL's case folding.
    for (const char c : std::string(test != nullptr ? test->name() : "free")) name += std::isalnum(c) ? std::tolower(c) : '_';
    // PostgreSQL cuts identifiers at 63 bytes. The number comes first, so shortening cannot make
    // two names equal.
    name.resize(std::min<std::size_t>(name.size(), 60));
    Connection admin(settings_for("postgres"));
    admin.exec("CREATE DATABASE " + name);
    return name;
}

void run_server_control(const char* variable) {
    if (std::system(required(variable).c_str()) != 0) throw std::runtime_error(std::string(variable) + " failed");
}

ServerDown::ServerDown() { run_server_control("LEXIVO_PG_STOP"); }

ServerDown::~ServerDown() {
    try {
        if (down_) run_server_control("LEXIVO_PG_START");
    } catch (const std::exception& error) {
        // An exception must not leave a destructor, so a failed start becomes a test failure.
        ADD_FAILURE() << error.what();
    }
}

void ServerDown::bring_back() {
    run_server_control("LEXIVO_PG_START");
    // Reached only if the start command succeeded; otherwise the destructor tries again.
    down_ = false;
}

}  // namespace lexivo::shared::testing
