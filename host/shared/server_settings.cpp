/*
 * Checks the joining form and turns it into libpq keywords. connection_keywords runs
 * check_settings first, so a bad field or a plain connection to another machine stops before any
 * keyword is built. The transport then decides the TLS keywords.
 */
#include "shared/server_settings.hpp"

#include <libpq-fe.h>

#include <arpa/inet.h>

#include "shared/shared_error.hpp"

namespace lexivo::shared {

namespace {

// libpq learnt "system" in version 16; before that, Debian's bundle is named.
constexpr int libpq_with_system_roots = 160000;
constexpr const char* debian_ca_bundle = "/etc/ssl/certs/ca-certificates.crt";

// A file named in the settings wins over the system's authorities.
std::string root_certificates(const ServerSettings& settings) {
    if (!settings.ca_file.empty()) return settings.ca_file.string();
    return PQlibVersion() >= libpq_with_system_roots ? "system" : debian_ca_bundle;
}

}  // namespace

bool is_loopback(std::string_view host) {
    if (host == "localhost" || host == "::1") return true;
    in_addr address{};
    if (inet_pton(AF_INET, std::string(host).c_str(), &address) != 1) return false;
    // The address arrives in network order; once swapped, its top byte is the first number, 127
    // for the whole 127/8 block.
    return (ntohl(address.s_addr) >> 24) == 127;
}

void check_settings(const ServerSettings& settings) {
    if (settings.host.empty()) fail(SharedErrorKind::invalid_settings, "l'adresse du serveur est vide.");
    // The type already caps the port at 65535, so 0 is the only value left to refuse.
    if (settings.port == 0) fail(SharedErrorKind::invalid_settings, "le port doit être compris entre 1 et 65535.");
    if (settings.database.empty()) fail(SharedErrorKind::invalid_settings, "le nom de la base de données est vide.");
    if (settings.user.empty()) fail(SharedErrorKind::invalid_settings, "le nom d'utilisateur est vide.");
    if (settings.transport == Transport::unencrypted && !is_loopback(settings.host))
        fail(SharedErrorKind::unencrypted_remote, settings.host);
    if (settings.transport == Transport::verified_tls && !settings.ca_file.empty() &&
        !std::filesystem::is_regular_file(settings.ca_file))
        fail(SharedErrorKind::invalid_settings,
             "le fichier de certificat « " + settings.ca_file.string() + " » est introuvable.");
}

// The keepalive values add up to 10 + 3 × 5 = 25 seconds of silence before the connection is given
// up.
std::vector<std::pair<std::string, std::string>> connection_keywords(const ServerSettings& settings) {
    check_settings(settings);
    std::vector<std::pair<std::string, std::string>> keywords{
        {"host", settings.host},
        {"port", std::to_string(settings.port)},
        {"dbname", settings.database},
        {"user", settings.user},
        {"password", settings.password},
        {"connect_timeout", std::to_string(settings.connect_timeout_seconds)},
        {"application_name", "Lexivo"},
        {"client_encoding", "UTF8"},
        // A dead server is noticed within about half a minute even while only listening.
        {"keepalives_idle", "10"},
        {"keepalives_interval", "5"},
        {"keepalives_count", "3"},
    };
    // sslmode is set in both cases because libpq's default, "prefer", can fall back to a plain
    // connection without saying so.
    if (settings.transport == Transport::verified_tls) {
        keywords.emplace_back("sslmode", "verify-full");
        keywords.emplace_back("sslrootcert", root_certificates(settings));
    } else {
        keywords.emplace_back("sslmode", "disable");
    }
    return keywords;
}

}  // namespace lexivo::shared
