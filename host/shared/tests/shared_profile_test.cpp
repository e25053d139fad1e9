// Shared profiles as the document uses them through the host's commands: joining, two
// lawyers' copies exchanging their changes through the server, refusals, merged order lists
// and counters, references unique across the department, and a queue that survives the
// server and the program stopping.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <thread>

#include "lawyer.hpp"
#include "shared/connection.hpp"
#include "shared/entry_sync.hpp"
#include "shared/schema.hpp"
#include "temp_data_home.hpp"
#include "test_server.hpp"

namespace lexivo::shared {
namespace {

using testing::fresh_database;
using testing::Json;
using testing::Lawyer;
using testing::ServerDown;
using testing::settings_for;

// Builds a record that carries a reference. Tests that write only "obj" leave references out of
// their scenario.
Json dispute(const std::string& ref, const std::string& object) { return {{"ref", ref}, {"obj", object}}; }

// The type is compared first because at() throws on a missing key, and events of other types need
// not have "entries".
bool changes_with(const Json& event, const std::string& key) {
    return event.at("type") == "changes" && event.at("entries").contains(key);
}

// GoogleTest builds a new fixture for each test, so each one gets its own database and two newly
// started copies. Members are constructed in order and destroyed in reverse, so `home` outlives
// the lawyers whose registries run inside its lifetime.
class SharedProfiles : public ::testing::Test {
protected:
    lexivo::testing::TempDataHome home;
    std::string database = fresh_database();
    Lawyer durand{"fr.lexivo.durand", "Me Durand"};
    Lawyer martin{"fr.lexivo.martin", "Me Martin"};

    // Durand makes the department's records from his profile; Martin joins them.
    void share_disputes() {
        // The records are committed before joining, so the join has something to bring to the
        // server. The counter holds the next number to give: with LIT-0001 taken, "l" is 2.
        durand.commit({{"meta", Json::array({"lit"})}, {"cnt", {{"l", 2}}}, {"o:lit", Json::array({"a"})}, {"r:a", dispute("LIT-0001", "Bail")}});
        // Durand must join first, with create set, because joining without it is refused while the
        // database holds no department's records.
        ASSERT_TRUE(durand.join(database, true).ok);
        ASSERT_TRUE(martin.join(database, false).ok);
    }

    // Reads over a connection of its own, past both local copies, so a value found here has really
    // reached the server. A missing key and an entry without a value both answer null; use
    // fetch_entry() where the difference matters.
    Json on_server(const std::string& key) {
        Connection connection(settings_for(database));
        const auto entry = fetch_entry(connection, key);
        return entry && entry->value ? Json::parse(*entry->value) : Json(nullptr);
    }

    // Counts only what was heard since the lawyer's last restart, which empties the event list.
    static std::size_t refusals(const Lawyer& lawyer) {
        const auto events = lawyer.events();
        return static_cast<std::size_t>(std::count_if(events.begin(), events.end(), [](const Json& event) {
            return event.at("type") == "refused";
        }));
    }
};

TEST_F(SharedProfiles, AFailedJoinChangesNothingLocallyAndAJoinBringsTheRecords) {
    durand.commit({{"o:lit", Json::array({"a"})}, {"r:a", dispute("LIT-0001", "Bail")}});
    const auto folder = home.data_dir(durand.app_id());
    // Taken after the commit, so the local store is already part of the listing and whatever a
    // failed join adds or removes shows as a difference.
    const auto files_before = lexivo::testing::tree_listing(folder);
    const struct {
        const char* name;
        nlohmann::json spoil;
        std::string message;
    } cases[] = {
        {"wrong password", {{"password", "not-the-password"}}, "Le serveur a refusé le nom d'utilisateur ou le mot de passe."},
        {"port out of range", {{"port", 70000}},
         "Paramètres de connexion invalides : le port doit être compris entre 1 et 65535."},
        {"no author", {{"author", ""}},
         "Paramètres de connexion invalides : le nom présenté aux autres juristes doit compter de 1 à 80 caractères."},
        {"no database", {{"database", ""}}, "Paramètres de connexion invalides : le nom de la base de données est vide."},
        {"certificate missing", {{"caFile", "/nonexistent/ca.pem"}},
         "Paramètres de connexion invalides : le fichier de certificat « /nonexistent/ca.pem » est introuvable."},
        {"create not a flag", {{"create", "yes"}},
         "Argument 'create' of command 'shared_join' must be true or false, not string"},
    };
    // Each `spoil` replaces one argument of an otherwise valid join, so the message can be traced
    // to that argument. The cases share Durand's profile, which is why folder, vault and status
    // are checked after every one: a leftover would also distort the next case.
    for (const auto& c : cases) {
        const auto reply = durand.join(database, true, c.spoil);
        EXPECT_FALSE(reply.ok) << c.name;
        EXPECT_EQ(reply.error, c.message) << c.name;
        EXPECT_EQ(lexivo::testing::tree_listing(folder), files_before) << c.name;
        EXPECT_TRUE(durand.vault.held().empty()) << c.name;
        EXPECT_TRUE(durand.status().is_null()) << c.name;
    }
    // Joining records that were never created: refused before the server is touched.
    EXPECT_EQ(martin.join(database, false).error,
              "Cette base de données ne contient pas encore les dossiers d'un service : "
              "créez-les depuis un profil avant de la rejoindre.");
    {
        Connection check(settings_for(database));
        // Version 0 shows that neither Durand's failed attempts, although they asked to create,
        // nor Martin's refused join installed a schema.
        EXPECT_EQ(schema_version(check), 0);
    }

    const auto created = durand.join(database, true);
    ASSERT_TRUE(created.ok) << created.error;
    // The store holds two entries, but only "r:a" counts as a record; the order list "o:lit" does
    // not.
    EXPECT_EQ(created.value, Json({{"joined", true}, {"records", 1}}));
    // The password is kept in the vault under a name made from the profile id, "shared-" and "p1",
    // and must not turn up in the profile's shared.json.
    EXPECT_EQ(durand.vault.held(), (std::map<std::string, std::string>{
                                       {"shared-p1", settings_for(database).password}}));
    EXPECT_EQ(lexivo::testing::read_text(folder / "profiles/p1/shared.json").find(settings_for(database).password),
              std::string::npos);
    const auto status = durand.status();
    EXPECT_EQ(status.at("author"), "Me Durand");
    EXPECT_EQ(status.at("server"), "127.0.0.1:" + std::to_string(settings_for(database).port) + "/" + database);
    EXPECT_EQ(on_server("r:a").at("obj"), "Bail");

    // The mirror of the earlier refusal: create is turned down once the database holds records.
    // The failed attempt must leave Martin able to join properly just after.
    EXPECT_EQ(martin.join(database, true).error,
              "Cette base de données contient déjà les dossiers d'un service : rejoignez-la au lieu de la créer.");
    const auto joined = martin.join(database, false);
    ASSERT_TRUE(joined.ok) << joined.error;
    EXPECT_EQ(joined.value.at("records"), 1);
    EXPECT_EQ(martin.entries().at("r:a"), dispute("LIT-0001", "Bail"));
    EXPECT_EQ(martin.entries().at("o:lit"), Json::array({"a"}));
}

TEST_F(SharedProfiles, EditsOfDifferentRecordsByTwoLawyersAreBothKept) {
    share_disputes();
    durand.commit({{"r:a", dispute("LIT-0001", "Bail commercial")}});
    martin.commit({{"r:b", {{"obj", "Note"}}}});
    // Each lawyer waits for the other's key, since only a trip through the server can bring it.
    durand.wait_for([](const Json& event) { return changes_with(event, "r:b"); });
    martin.wait_for([](const Json& event) { return changes_with(event, "r:a"); });
    // Having received the other's change says nothing about one's own queue, so both queues are
    // awaited before the server is read.
    durand.wait_until_sent();
    martin.wait_until_sent();

    EXPECT_EQ(on_server("r:a").at("obj"), "Bail commercial");
    EXPECT_EQ(on_server("r:b").at("obj"), "Note");
    // Closed before its document stored the change: it is handed over again at the next start.
    martin.restart();
    martin.status();
    // restart() emptied the event list, so this match has to come from the program started again
    // and not from the event awaited above.
    martin.wait_for([](const Json& event) { return changes_with(event, "r:a"); });
    // What the document stores of the server's changes is recognised and not sent back.
    durand.store_changes();
    martin.store_changes();
    EXPECT_EQ(durand.entries().at("r:b").at("obj"), "Note");
    EXPECT_EQ(martin.entries().at("r:a").at("obj"), "Bail commercial");
    EXPECT_EQ(durand.status().at("pending"), 0);
    EXPECT_EQ(martin.status().at("pending"), 0);
    Connection check(settings_for(database));
    // Version 1 means the record was written once. Had Durand's copy sent back what it stored from
    // the server, the version would have moved on to 2.
    EXPECT_EQ(fetch_entry(check, "r:b")->version, 1);
    EXPECT_EQ(refusals(durand) + refusals(martin), 0u);
}

TEST_F(SharedProfiles, ALaterSaveOfTheSameRecordIsRefusedNamingWhoAndWhen) {
    share_disputes();
    durand.commit({{"r:a", dispute("LIT-0001", "Version de Durand")}});
    // Durand's edit has to be on the server before Martin commits; otherwise timing would decide
    // whose save is refused. Martin has not stored that change, so his edit still rests on the
    // version he joined with.
    durand.wait_until_sent();
    martin.commit({{"r:a", dispute("LIT-0001", "Version de Martin")}});

    const auto refused = martin.wait_for([](const Json& event) { return event.at("type") == "refused"; });
    EXPECT_EQ(refused.at("key"), "r:a");
    EXPECT_EQ(refused.at("profileId"), "p1");
    EXPECT_NE(refused.at("message").get<std::string>().find("modifiée par Me Durand le "), std::string::npos)
        << refused.at("message");
    // The event carries both versions, so the document can show the refused text beside the one
    // that stands.
    EXPECT_EQ(refused.at("mine").at("obj"), "Version de Martin");
    EXPECT_EQ(refused.at("current").at("obj"), "Version de Durand");
    // A refused entry must leave the queue as well: pending returns to 0 although Martin's version
    // was not written.
    martin.wait_until_sent();
    EXPECT_EQ(on_server("r:a").at("obj"), "Version de Durand");
}

TEST_F(SharedProfiles, TwoLawyersAddingDisputesAtOnceGetDistinctReferencesAndBothAdds) {
    share_disputes();
    // Each saw the other's add before nothing: same next reference, same counter, same order list.
    durand.commit({{"r:d", dispute("LIT-0002", "Durand")}, {"o:lit", Json::array({"a", "d"})}, {"cnt", {{"l", 3}}}});
    martin.commit({{"r:m", dispute("LIT-0002", "Martin")}, {"o:lit", Json::array({"a", "m"})}, {"cnt", {{"l", 3}}}});
    // A list of three means that "a", "d" and "m" have been merged. One of two entries shows a
    // single lawyer's add and is passed over.
    const auto complete = [](const Json& event) {
        return changes_with(event, "o:lit") && event.at("entries").at("o:lit").size() == 3;
    };
    durand.wait_for(complete);
    martin.wait_for(complete);
    durand.wait_until_sent();
    martin.wait_until_sent();

    const auto order_list = on_server("o:lit");
    // Compared as a set because the position of "d" and "m" depends on whose batch arrives first.
    const std::set<Json> order(order_list.begin(), order_list.end());
    EXPECT_EQ(order, (std::set<Json>{"a", "d", "m"}));
    // Both copies moved the counter from 2 to 3, and the merge keeps 3 instead of adding the two
    // steps together.
    EXPECT_EQ(on_server("cnt"), Json({{"l", 3}}));
    // One dispute keeps LIT-0002 and the other is renumbered LIT-0003. The set leaves open which,
    // as that too depends on arrival.
    const std::set<Json> refs{on_server("r:d").at("ref"), on_server("r:m").at("ref")};
    EXPECT_EQ(refs, (std::set<Json>{"LIT-0002", "LIT-0003"}));
    EXPECT_EQ(refusals(durand) + refusals(martin), 0u);

    // The renumbered dispute reached its own author's document too.
    for (Lawyer* lawyer : {&durand, &martin}) {
        lawyer->wait_for([](const Json& event) { return changes_with(event, "r:d") || changes_with(event, "r:m"); });
        lawyer->store_changes();
    }
    for (Lawyer* lawyer : {&durand, &martin}) {
        const auto held = lawyer->entries();
        // Comparing with the server's value catches a copy that still holds LIT-0002 for a dispute
        // renumbered there.
        for (const char* key : {"r:d", "r:m", "o:lit"}) EXPECT_EQ(held.at(key), on_server(key)) << key;
        EXPECT_EQ(lawyer->status().at("pending"), 0);
    }
}

TEST_F(SharedProfiles, ABurstWhileTheServerIsDownIsSentOnceInOrderAfterARestart) {
    share_disputes();
    martin.wait_until_sent();
    {
        ServerDown server_down;
        // Durand's program must have noticed the outage itself before the edits begin, so that
        // they are queued and do not race with the server's stop.
        durand.wait_for([](const Json& event) { return event.at("type") == "status" && event.at("online") == false; });
        // Each round queues one more edit of the same record and one new note. "r:a" therefore
        // waits three times, and only sending in order leaves "Bail v3" as the last value.
        for (int edit = 1; edit <= 3; ++edit) {
            durand.commit({{"r:a", dispute("LIT-0001", "Bail v" + std::to_string(edit))}});
            durand.commit({{"r:n" + std::to_string(edit), {{"obj", "Note " + std::to_string(edit)}}}});
        }
        // Three rounds of two commits make 6: the three edits of "r:a" are not folded into one.
        EXPECT_EQ(durand.status().at("pending"), 6);
        // The program closes and starts again while the server is still away.
        durand.restart();
        // The old registry and its memory are gone, so the six pending commits and the server's
        // details can only have been read back from disk.
        EXPECT_EQ(durand.status(), Json({{"online", false},
                                         {"pending", 6},
                                         {"author", "Me Durand"},
                                         {"server", "127.0.0.1:" + std::to_string(settings_for(database).port) + "/" +
                                                        database}}));
        server_down.bring_back();
    }
    durand.wait_until_sent();
    // Events carrying "Bail v1" or "Bail v2" may come first, so the value is checked as well as
    // the key.
    martin.wait_for([](const Json& event) {
        return changes_with(event, "r:a") && event.at("entries").at("r:a").at("obj") == "Bail v3";
    });

    Connection check(settings_for(database));
    // Creation gave version 1 and the three edits bring it to 4. A lost edit would leave it lower.
    EXPECT_EQ(fetch_entry(check, "r:a")->version, 4) << "three edits, each once";
    for (int note = 1; note <= 3; ++note) EXPECT_EQ(fetch_entry(check, "r:n" + std::to_string(note))->version, 1);
    // One row per entry written: four from share_disputes() ("meta", "cnt", "o:lit" and "r:a"),
    // then the six queued commits.
    EXPECT_EQ(check.exec("SELECT count(*) FROM lexivo.changes WHERE author = 'Me Durand'").integer(0, 0), 4 + 6);
    EXPECT_EQ(refusals(durand), 0u);
}

// Five lawyers adding 200 disputes each at once, through their own copies (outbox, references
// claimed from the department, order list and counter merged): every dispute on the server,
// in the order list, under a reference no other holds.
TEST_F(SharedProfiles, FiveLawyersAddingTwoHundredDisputesEachAtOnceLoseNoneAndShareNoReference) {
    constexpr int edits = 200;
    share_disputes();
    Lawyer third{"fr.lexivo.bernard", "Me Bernard"}, fourth{"fr.lexivo.petit", "Me Petit"},
        fifth{"fr.lexivo.robert", "Me Robert"};
    for (Lawyer* lawyer : {&third, &fourth, &fifth}) ASSERT_TRUE(lawyer->join(database, false).ok);
    // Pointers, because a Lawyer owns a mutex and cannot be copied into a vector.
    const std::vector<Lawyer*> lawyers{&durand, &martin, &third, &fourth, &fifth};
    std::vector<std::thread> threads;
    for (std::size_t client = 0; client < lawyers.size(); ++client) {
        // `client` is captured by value, since the loop goes on changing it while the threads run.
        threads.emplace_back([&, client] {
            // Each copy numbers on from what it holds, as the document does: the same references in all five.
            Json order = Json::array({"a"});
            for (int edit = 0; edit < edits; ++edit) {
                // The client number keeps ids distinct across threads: client 2 at edit 17 makes
                // "c2-17", stored under "r:c2-17".
                const std::string id = "c" + std::to_string(client) + "-" + std::to_string(edit);
                char ref[16];
                // LIT-0001 is already taken, so edit 0 asks for LIT-0002 and edit 199 for
                // LIT-0201. The counter committed with it is one further, edit + 3.
                std::snprintf(ref, sizeof ref, "LIT-%04d", edit + 2);
                order.push_back(id);
                // `order` lists "a" and this thread's own ids only. The server can end up with
                // everyone's disputes only if it merges the lists; letting the last one win would
                // drop the others.
                lawyers[client]->commit({{"r:" + id, dispute(ref, id)}, {"o:lit", order}, {"cnt", {{"l", edit + 3}}}});
            }
        });
    }
    // This ends the commits, not the sending: batches may still wait in each copy's queue.
    for (auto& thread : threads) thread.join();
    // A thousand batches on a loaded machine may take longer than one event is awaited.
    const auto all_sent = [&] {
        return std::all_of(lawyers.begin(), lawyers.end(), [](Lawyer* lawyer) {
            const auto status = lawyer->status();
            return status.at("online") == true && status.at("pending") == 0;
        });
    };
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (!all_sent() && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Asked again because the loop also ends when the five minutes run out.
    ASSERT_TRUE(all_sent()) << "the queues were never sent";

    Connection check(settings_for(database));
    // 5 × 200 added disputes and the one from share_disputes() make 1001.
    constexpr int all = 5 * edits + 1;
    EXPECT_EQ(check.exec("SELECT count(*) FROM lexivo.entries WHERE key LIKE 'r:%' AND value IS NOT NULL").integer(0, 0), all);
    // As many distinct references as records means that no two records share one.
    EXPECT_EQ(check.exec("SELECT count(DISTINCT value::json->>'ref') FROM lexivo.entries WHERE key LIKE 'r:%'").integer(0, 0), all);
    const auto order_list = on_server("o:lit");
    // The set's size shows that no dispute is missing, and the list's own length below that none
    // is repeated.
    EXPECT_EQ(std::set<Json>(order_list.begin(), order_list.end()).size(), std::size_t{all});
    EXPECT_EQ(order_list.size(), std::size_t{all}) << "each dispute listed once";
    for (Lawyer* lawyer : lawyers) EXPECT_EQ(refusals(*lawyer), 0u);
}

}  // namespace
}  // namespace lexivo::shared
