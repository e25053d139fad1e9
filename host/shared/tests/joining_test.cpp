// Joining a server: each failure sorted into its French message, the schema created,
// upgraded, or refused without touching the database.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "shared/connection.hpp"
#include "shared/schema.hpp"
#include "shared/shared_error.hpp"
#include "shared/shared_server.hpp"
#include "test_server.hpp"

namespace lexivo::shared {
namespace {

using testing::fresh_database;
using testing::settings_for;

// Tries to join and returns the kind of the failure. When joining succeeds, the test is marked as
// failed and the returned kind is one that no table in these tests expects, so the caller's
// comparison fails too and names the case.
SharedErrorKind join_failure(const ServerSettings& settings) {
    try {
        SharedServer server(settings, "Me Durand");
    } catch (const SharedError& error) {
        return error.kind();
    }
    ADD_FAILURE() << "joined";
    return SharedErrorKind::server;
}

// A port bound but not listening: connecting to it is refused at once.
struct ClosedPort {
    ClosedPort() {
        // Port 0 lets the system choose a free port; getsockname then reads back which one it was,
        // in network byte order.
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    // The socket stays open for the object's whole life, which keeps the port taken so that no
    // other program can start listening on it during the test.
    ~ClosedPort() { close(fd); }
    // The initialiser runs before the constructor's body, so `fd` is already open when bind uses
    // it.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    std::uint16_t port = 0;
};

// Each case spoils one field of otherwise valid settings. `spoil` is a plain function pointer, so
// its lambdas cannot capture anything; that is why the closed port is passed as an argument.
TEST(SharedJoining, EachConnectionFailureHasItsFrenchMessage) {
    const auto database = fresh_database();
    ClosedPort closed;
    const struct {
        const char* name;
        void (*spoil)(ServerSettings&, std::uint16_t closed_port);
        SharedErrorKind kind;
    } cases[] = {
        {"wrong password", [](ServerSettings& s, std::uint16_t) { s.password = "not-the-password"; },
         SharedErrorKind::wrong_password},
        {"no password", [](ServerSettings& s, std::uint16_t) { s.password.clear(); }, SharedErrorKind::wrong_password},
        {"unknown user", [](ServerSettings& s, std::uint16_t) { s.user = "nobody_here"; }, SharedErrorKind::wrong_password},
        {"nothing listening", [](ServerSettings& s, std::uint16_t port) { s.port = port; }, SharedErrorKind::unreachable},
        {"self-signed against the system's authorities", [](ServerSettings& s, std::uint16_t) { s.ca_file.clear(); },
         SharedErrorKind::tls_failure},
    };
    for (const auto& c : cases) {
        // Settings are made anew for each case, so one case's damage does not carry over to the
        // next.
        auto settings = settings_for(database);
        c.spoil(settings, closed.port);
        EXPECT_EQ(join_failure(settings), c.kind) << c.name;
    }
    auto settings = settings_for(database);
    settings.password = "wrong";
    try {
        SharedServer server(settings, "Me Durand");
    } catch (const SharedError& error) {
        EXPECT_STREQ(error.what(), "Le serveur a refusé le nom d'utilisateur ou le mot de passe.");
    }
    Connection check(settings_for(database));
    // Version 0 stands for a database without the schema: none of the failed attempts above may
    // have created it.
    EXPECT_EQ(schema_version(check), 0) << "nothing created";
}

TEST(SharedJoining, EncryptionIsVerifiedAndPlainTextOnlyOnLoopback) {
    const auto database = fresh_database();
    // Asks the server how it sees this very connection, through the pg_stat_ssl row of its own
    // backend, instead of relying on the client's settings. The answer is PostgreSQL's text form
    // of a boolean, "t" or "f".
    const auto ssl_in_use = [](const ServerSettings& settings) {
        Connection connection(settings);
        return std::string(connection.exec("SELECT ssl FROM pg_stat_ssl WHERE pid = pg_backend_pid()").value(0, 0));
    };
    EXPECT_EQ(ssl_in_use(settings_for(database)), "t");
    auto plain = settings_for(database);
    plain.transport = Transport::unencrypted;
    EXPECT_EQ(ssl_in_use(plain), "f");
}

TEST(SharedJoining, CreatesTheSchemaOnceOnAnEmptyDatabase) {
    const auto database = fresh_database();
    {
        SharedServer first(settings_for(database), "Me Durand");
        // This row is the witness: if the second join created the tables again, the count below
        // would be 0 instead of 1. The block closes the first client before the second one joins.
        first.connection().exec(
            "INSERT INTO lexivo.entries VALUES ('meta', '{}', 1, 'Me Durand', now())");
    }
    SharedServer second(settings_for(database), "Me Martin");
    auto& connection = second.connection();
    EXPECT_EQ(schema_version(connection), current_schema_version);
    EXPECT_EQ(connection.exec("SELECT count(*) FROM lexivo.entries").integer(0, 0), 1);
    // to_regclass answers NULL for an unknown table instead of raising an error, so a missing one
    // gives "f" and is named in the failure.
    for (const char* table : {"entries", "changes", "reference_counters", "blobs", "blob_chunks"})
        EXPECT_EQ(connection.exec(std::string("SELECT to_regclass('lexivo.") + table + "') IS NOT NULL").value(0, 0), "t")
            << table;
}

TEST(SharedJoining, UpgradesAnOlderSchemaKeepingItsEntries) {
    const auto database = fresh_database();
    {
        Connection old_client(settings_for(database));
        // Stops the schema at version 1, so that the join below starts from an older schema
        // holding an entry and has to bring it to the current version without losing that entry.
        prepare_schema(old_client, 1);
        old_client.exec("INSERT INTO lexivo.entries VALUES ('cnt', '{\"lit\":3}', 2, 'Me Durand', now())");
        ASSERT_EQ(schema_version(old_client), 1);
    }
    SharedServer server(settings_for(database), "Me Martin");
    EXPECT_EQ(schema_version(server.connection()), current_schema_version);
    EXPECT_EQ(server.connection().exec("SELECT value FROM lexivo.entries WHERE key = 'cnt'").value(0, 0), "{\"lit\":3}");
}

TEST(SharedJoining, RefusesDatabasesItMustNotTouch) {
    const struct {
        const char* name;
        const char* setup;
        SharedErrorKind kind;
    } cases[] = {
        {"another application's table", "CREATE TABLE public.invoices (id int)", SharedErrorKind::foreign_database},
        {"another application's schema", "CREATE SCHEMA billing; CREATE TABLE billing.lines (id int)",
         SharedErrorKind::foreign_database},
        {"a schema named like ours without our mark", "CREATE SCHEMA lexivo; CREATE TABLE lexivo.stuff (id int)",
         SharedErrorKind::foreign_database},
        {"a newer Lexivo",
         "CREATE SCHEMA lexivo; CREATE TABLE lexivo.schema_version (application text PRIMARY KEY, version integer);"
         "INSERT INTO lexivo.schema_version VALUES ('lexivo', 99)",
         SharedErrorKind::schema_newer},
    };
    for (const auto& c : cases) {
        // The setups cannot share a database: two of them create the schema lexivo, and leftovers
        // of one would change the verdict on the next.
        const auto database = fresh_database();
        Connection setup(settings_for(database));
        setup.run_script(c.setup);
        // Tables are counted in all schemas but PostgreSQL's own, before and after the refused
        // join, so a table added or dropped anywhere else shows up as a different total.
        const auto tables_before = setup.exec("SELECT count(*) FROM pg_tables WHERE schemaname <> 'pg_catalog' "
                                              "AND schemaname <> 'information_schema'").integer(0, 0);
        EXPECT_EQ(join_failure(settings_for(database)), c.kind) << c.name;
        EXPECT_EQ(setup.exec("SELECT count(*) FROM pg_tables WHERE schemaname <> 'pg_catalog' "
                             "AND schemaname <> 'information_schema'").integer(0, 0), tables_before) << c.name;
    }
}

}  // namespace
}  // namespace lexivo::shared
