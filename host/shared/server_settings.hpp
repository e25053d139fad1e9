#pragma once
// What the joining form gives: where the department's server is and who joins.
// The password lives only in memory (the caller reads it from the keyring) and reaches
// libpq as a keyword value, never inside a connection string or a file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexivo::shared {

enum class Transport {
    verified_tls,  // TLS, certificate and host name checked (sslmode verify-full)
    unencrypted,   // loopback only
};

struct ServerSettings {
    std::string host;
    std::uint16_t port = 5432;
    std::string database;
    std::string user;
    std::string password;
    Transport transport = Transport::verified_tls;
    // Authorities the server's certificate is checked against; empty: the system's.
    std::filesystem::path ca_file;
    int connect_timeout_seconds = 5;
};

// 127.0.0.1 (any 127/8 address), localhost or ::1.
bool is_loopback(std::string_view host);

// Throws SharedError (invalid_settings, unencrypted_remote) before anything touches the network.
void check_settings(const ServerSettings& settings);

// Keyword/value pairs for PQconnectdbParams, checked first.
std::vector<std::pair<std::string, std::string>> connection_keywords(const ServerSettings& settings);

}  // namespace lexivo::shared
