/*
 * Checks how connection settings are judged before use, what they become as libpq keywords, and
 * how a refused save is worded in French. The tests call these functions directly and need no
 * running server, and the one that constructs a SharedServer expects it to throw. Several start
 * from remote_plain(), a form complete except that it asks for unencrypted transport to a remote
 * host, and alter their copy for the case at hand.
 */
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <ctime>
#include <map>
#include <string>

#include "shared/entry_sync.hpp"
#include "shared/server_settings.hpp"
#include "shared/shared_error.hpp"
#include "shared/shared_server.hpp"

namespace lexivo::shared {
namespace {

TEST(SharedSettings, LoopbackHostsAreRecognised) {
    const struct {
        const char* host;
        bool loopback;
    } cases[] = {{"127.0.0.1", true},  {"127.4.5.6", true},     {"localhost", true}, {"::1", true},
                 {"128.0.0.1", false}, {"10.0.0.1", false},     {"db.cabinet.fr", false},
                 {"localhost.evil.fr", false}, {"::2", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(is_loopback(c.host), c.loopback) << c.host;
}

ServerSettings remote_plain() {
    return {.host = "192.0.2.10", .port = 5432, .database = "lexivo", .user = "me", .password = "secret",
            .transport = Transport::unencrypted};
}

// 192.0.2.10 is a documentation address: a connection attempt would hang, then say unreachable.
TEST(SharedSettings, UnencryptedRemoteIsRefusedBeforeAnyConnection) {
    try {
        SharedServer server(remote_plain(), "Me Durand");
        FAIL() << "joined";
    } catch (const SharedError& error) {
        // The kind tells a refusal by rule from a connection that was tried and failed.
        EXPECT_EQ(error.kind(), SharedErrorKind::unencrypted_remote);
        EXPECT_NE(std::string(error.what()).find("192.0.2.10"), std::string::npos) << error.what();
    }
}

TEST(SharedSettings, KeywordsAskForVerifiedTlsAndKeepThePasswordApart) {
    auto settings = remote_plain();
    settings.transport = Transport::verified_tls;
    const auto keywords = connection_keywords(settings);
    std::map<std::string, std::string> by_name(keywords.begin(), keywords.end());
    EXPECT_EQ(by_name["sslmode"], "verify-full");
    // libpq understands "system" as a root certificate source from version 16 on. PQlibVersion()
    // gives 150004 for 15.4, so that library is expected to get the bundle's path instead.
    EXPECT_EQ(by_name["sslrootcert"], PQlibVersion() >= 160000 ? "system" : "/etc/ssl/certs/ca-certificates.crt");
    EXPECT_EQ(by_name["password"], "secret");
    // The password may appear under its own keyword only, so the other values are searched for it.
    for (const auto& [name, value] : keywords)
        if (name != "password") EXPECT_EQ(value.find("secret"), std::string::npos) << name;

    // Plain transport is acceptable here because "::1" is loopback. The mode must be spelled out,
    // since libpq's default, "prefer", tries TLS first.
    settings.transport = Transport::unencrypted;
    settings.host = "::1";
    const auto plain = connection_keywords(settings);
    EXPECT_EQ((std::map<std::string, std::string>(plain.begin(), plain.end())["sslmode"]), "disable");
}

TEST(SharedSettings, IncompleteFormsAreRefusedInFrench) {
    const struct {
        void (*spoil)(ServerSettings&);
        const char* message;
    } cases[] = {
        {[](ServerSettings& s) { s.host.clear(); }, "Paramètres de connexion invalides : l'adresse du serveur est vide."},
        {[](ServerSettings& s) { s.port = 0; }, "Paramètres de connexion invalides : le port doit être compris entre 1 et 65535."},
        {[](ServerSettings& s) { s.database.clear(); }, "Paramètres de connexion invalides : le nom de la base de données est vide."},
        {[](ServerSettings& s) { s.user.clear(); }, "Paramètres de connexion invalides : le nom d'utilisateur est vide."},
        {[](ServerSettings& s) { s.ca_file = "/nonexistent/ca.pem"; },
         "Paramètres de connexion invalides : le fichier de certificat « /nonexistent/ca.pem » est introuvable."},
    };
    for (const auto& c : cases) {
        // A new form for each case, with TLS on, leaves the spoiled field as the only ground for
        // refusal.
        auto settings = remote_plain();
        settings.transport = Transport::verified_tls;
        c.spoil(settings);
        try {
            check_settings(settings);
            ADD_FAILURE() << c.message;
        } catch (const SharedError& error) {
            EXPECT_EQ(error.kind(), SharedErrorKind::invalid_settings);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(SharedRefusal, NamesWhoAndWhenInLocalTime) {
    // POSIX counts TZ offsets westwards, so "CET-1" is one hour ahead of UTC and 09:02 UTC must
    // read 10:02. tzset() makes the C library take up the new value.
    setenv("TZ", "CET-1", 1);
    tzset();
    Refusal refusal{.key = "r:7", .server_version = 4, .deleted = false, .author = "Me Durand",
                    .changed_at = std::chrono::system_clock::from_time_t(1797584520)};  // 2026-12-18 09:02 UTC
    EXPECT_EQ(refusal_message(refusal),
              "Enregistrement refusé : cette fiche a été modifiée par Me Durand le 18/12/2026 à 10:02 depuis que "
              "vous l'avez ouverte. Votre saisie est conservée.");
    refusal.deleted = true;
    EXPECT_NE(refusal_message(refusal).find("supprimée par Me Durand"), std::string::npos);
}

}  // namespace
}  // namespace lexivo::shared
