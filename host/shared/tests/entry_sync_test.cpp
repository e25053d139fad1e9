// Several lawyers on one server: per-key versions, refusals naming who and when, the
// change log, notifications and department-wide reference numbers.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "shared/entry_sync.hpp"
#include "shared/reference_numbers.hpp"
#include "shared/server_change_listener.hpp"
#include "shared/shared_error.hpp"
#include "shared/shared_server.hpp"
#include "test_server.hpp"

namespace lexivo::shared {
namespace {

using testing::fresh_database;
using testing::settings_for;

// Each test gets its own database and two clients with separate connections. `database` must stay
// declared first, because the initialisers of both clients read it.
class SharedEntries : public ::testing::Test {
protected:
    std::string database = fresh_database();
    SharedServer durand{settings_for(database), "Me Durand"};
    SharedServer martin{settings_for(database), "Me Martin"};

    static CommitOutcome commit(SharedServer& client, std::map<std::string, EntryChange> changes) {
        // Ids must differ from one call to the next, since a repeated id is answered as a batch
        // sent again. The counter is a plain static without a lock, so this helper is for one
        // thread at a time.
        static int batches = 0;
        return commit_entries(client.connection(), client.author(), "b" + std::to_string(++batches), changes);
    }
};

// A change carries its new value and the version it was made from; 0 means the key must not exist
// yet. A first save gives version 1, so the second round starts from 1 for both keys, and neither
// save disturbs the other.
TEST_F(SharedEntries, DifferentKeysFromTwoLawyersAreBothKept) {
    ASSERT_TRUE(commit(durand, {{"r:1", {"{\"n\":1}", 0}}}).refused.empty());
    ASSERT_TRUE(commit(martin, {{"r:2", {"{\"n\":2}", 0}}}).refused.empty());
    // Both made from what they had opened before the other's save.
    const auto first = commit(durand, {{"r:1", {"{\"n\":10}", 1}}});
    const auto second = commit(martin, {{"r:2", {"{\"n\":20}", 1}}});
    EXPECT_TRUE(first.refused.empty());
    EXPECT_TRUE(second.refused.empty());
    EXPECT_EQ(fetch_entry(durand.connection(), "r:1")->value, "{\"n\":10}");
    EXPECT_EQ(fetch_entry(durand.connection(), "r:2")->value, "{\"n\":20}");
    EXPECT_EQ(fetch_entry(durand.connection(), "r:2")->author, "Me Martin");
}

TEST_F(SharedEntries, TheLaterSaveOfOneRecordIsRefusedForThatRecordOnly) {
    ASSERT_TRUE(commit(durand, {{"r:1", {"{\"v\":\"a\"}", 0}}, {"r:2", {"{}", 0}}}).refused.empty());
    // r:1 moves from version 1 to 2 here, which makes Martin's copy at version 1 out of date.
    ASSERT_EQ(commit(durand, {{"r:1", {"{\"v\":\"durand\"}", 1}}}).committed.at("r:1"), 2);

    // Martin opened r:1 at version 1 and saves it with another record in one batch.
    const auto outcome = commit(martin, {{"r:1", {"{\"v\":\"martin\"}", 1}}, {"r:2", {"{\"w\":1}", 1}}});
    ASSERT_EQ(outcome.refused.size(), 1u);
    const auto& refusal = outcome.refused.front();
    EXPECT_EQ(refusal.key, "r:1");
    EXPECT_EQ(refusal.author, "Me Durand");
    EXPECT_EQ(refusal.server_version, 2);
    EXPECT_LT(std::chrono::abs(std::chrono::system_clock::now() - refusal.changed_at), std::chrono::minutes(5));
    EXPECT_NE(refusal_message(refusal).find("modifiée par Me Durand le "), std::string::npos);
    // The refusal of r:1 does not hold back the rest of the batch: r:2 was at version 1 and is now
    // at 2.
    EXPECT_EQ(outcome.committed.at("r:2"), 2);
    EXPECT_EQ(fetch_entry(martin.connection(), "r:1")->value, "{\"v\":\"durand\"}") << "never overwritten";

    // A deletion made from an old version is refused the same way; a new key already taken too.
    EXPECT_EQ(commit(martin, {{"r:1", {std::nullopt, 1}}}).refused.size(), 1u);
    // r:2 exists at version 2, so a change from version 0 is refused, even though the last author
    // is the one now saving.
    EXPECT_EQ(commit(martin, {{"r:2", {"{\"taken\":1}", 0}}}).refused.at(0).author, "Me Martin");
}

// The first sending brings r:1 to version 1 and r:2 to version 2, then Martin brings r:1 to 2.
// Judged afresh, the repeated batch would be refused on both keys, as its bases are 0 and 1. The
// known id makes it return the first answer instead, with the same versions and sequence.
TEST_F(SharedEntries, ABatchSentAgainAfterALostAnswerWritesNothingTwice) {
    ASSERT_TRUE(commit(durand, {{"r:2", {"{}", 0}}}).refused.empty());
    const std::map<std::string, EntryChange> batch{{"r:1", {"{\"a\":1}", 0}}, {"r:2", {"{\"b\":1}", 1}}};
    // Called directly because the fixture's helper would give the second sending a new id.
    const auto first = commit_entries(durand.connection(), durand.author(), "durand-7", batch);
    ASSERT_TRUE(commit(martin, {{"r:1", {"{\"a\":2}", 1}}}).refused.empty());

    const auto again = commit_entries(durand.connection(), durand.author(), "durand-7", batch);
    EXPECT_TRUE(again.refused.empty()) << "not refused by its own earlier writing";
    EXPECT_EQ(again.committed, first.committed);
    EXPECT_EQ(again.last_seq, first.last_seq);
    EXPECT_EQ(fetch_entry(durand.connection(), "r:1")->value, "{\"a\":2}") << "Martin's later change stays";
}

// Three changes follow `start`, on two keys. The creation and the deletion of r:2 come back as one
// entry, holding the deletion and its author; the creation of r:1 is not repeated, as the starting
// sequence is itself excluded.
TEST_F(SharedEntries, ChangesSinceASequenceGiveEachKeyOnceWithItsAuthor) {
    const auto start = commit(durand, {{"r:1", {"{}", 0}}}).last_seq;
    commit(martin, {{"r:2", {"{}", 0}}});
    commit(martin, {{"r:1", {"{\"x\":1}", 1}}});
    commit(durand, {{"r:2", {std::nullopt, 1}}});
    const auto changes = changes_since(martin.connection(), start);
    ASSERT_EQ(changes.entries.size(), 2u);
    EXPECT_EQ(changes.entries[0].key, "r:1");
    EXPECT_EQ(changes.entries[0].author, "Me Martin");
    EXPECT_EQ(changes.entries[0].version, 2);
    EXPECT_EQ(changes.entries[1].key, "r:2");
    EXPECT_FALSE(changes.entries[1].value) << "deleted";
    EXPECT_EQ(changes.entries[1].author, "Me Durand");
    // Starting from the returned last_seq yields nothing, so a client can pass it back as its next
    // starting point.
    EXPECT_TRUE(changes_since(martin.connection(), changes.last_seq).entries.empty());
}

TEST_F(SharedEntries, BadChangesAreRefusedBeforeAnythingIsSent) {
    EXPECT_THROW(commit_entries(durand.connection(), durand.author(), "", {{"r:1", {"{}", 0}}}), SharedError);
    // The batches hold, in turn, invalid JSON beside a valid change, an empty key and a negative
    // version. One bad change rejects the whole batch, so the valid r:1 must be absent at the end.
    for (const auto& batch : std::vector<std::map<std::string, EntryChange>>{
             {{"r:1", {"{}", 0}}, {"r:2", {"{not json", 0}}}, {{"", {"{}", 0}}}, {{"r:3", {"{}", -1}}}}) {
        try {
            commit(durand, batch);
            ADD_FAILURE() << "accepted";
        } catch (const SharedError& error) {
            EXPECT_EQ(error.kind(), SharedErrorKind::invalid_batch);
        }
    }
    EXPECT_FALSE(fetch_entry(durand.connection(), "r:1"));
}

TEST_F(SharedEntries, ASaveIsAnnouncedToOtherListeners) {
    ServerChangeListener listener(settings_for(database));
    // Nothing has been saved yet: a wait that runs out answers an empty optional, not an
    // exception.
    EXPECT_FALSE(listener.wait_for_change(std::chrono::milliseconds(50)));
    const auto seq = commit(martin, {{"r:9", {"{}", 0}}}).last_seq;
    const auto announced = listener.wait_for_change(std::chrono::seconds(10));
    ASSERT_TRUE(announced);
    EXPECT_EQ(*announced, seq);
    // The starting sequence is excluded, so the announced change is only found by asking from one
    // before it.
    EXPECT_EQ(changes_since(durand.connection(), *announced - 1).entries.at(0).author, "Me Martin");
}

TEST_F(SharedEntries, ReferenceNumbersNeverRepeatAndRespectAFloor) {
    EXPECT_EQ(next_reference(durand.connection(), "LIT"), 1);
    EXPECT_EQ(next_reference(martin.connection(), "LIT"), 2);
    EXPECT_EQ(next_reference(martin.connection(), "CTR"), 1) << "each kind counts on its own";
    // The answer is the higher of the next number and the floor. LIT stood at 2, so a floor of 42
    // gives 42; the later floor of 10 is already passed and gives 43.
    EXPECT_EQ(next_reference(durand.connection(), "LIT", 42), 42) << "numbers used before joining are skipped";
    EXPECT_EQ(next_reference(martin.connection(), "LIT", 10), 43);
    EXPECT_THROW(next_reference(durand.connection(), "LIT'; DROP"), SharedError);
}

// Five lawyers saving at once, 200 times each: every save holds a new dispute under its
// own reference and the department's counter; the counter is contended, the disputes not.
TEST_F(SharedEntries, FiveClientsMakingTwoHundredEditsEachLoseNothing) {
    constexpr int clients = 5, edits = 200;
    // Both vectors get their full size before the threads start, and each thread touches only its
    // own element, so no lock is needed.
    std::vector<std::vector<std::int64_t>> references(clients);
    std::vector<int> counter_refusals(clients, 0);
    std::vector<std::thread> threads;
    for (int client = 0; client < clients; ++client) {
        threads.emplace_back([&, client] {
            // Each thread opens its own connection, because one libpq connection cannot be used by
            // several threads at once.
            SharedServer lawyer(settings_for(database), "Me " + std::to_string(client));
            auto& connection = lawyer.connection();
            std::int64_t counter_version = 0, counter_value = 0;
            int batches = 0;
            for (int edit = 0; edit < edits; ++edit) {
                // Taken once per edit, outside the retry loop, so a refused counter does not use
                // up another number.
                const auto reference = next_reference(connection, "LIT");
                references[client].push_back(reference);
                std::map<std::string, EntryChange> batch{
                    {"r:" + std::to_string(client) + "-" + std::to_string(edit),
                     {"{\"ref\":\"LIT-" + std::to_string(reference) + "\"}", 0}},
                    {"cnt", {"{\"n\":" + std::to_string(counter_value + 1) + "}", counter_version}}};
                while (true) {
                    // Every attempt takes a new id; under the old one it would pass for the same
                    // batch sent again.
                    const auto outcome = commit_entries(
                        connection, lawyer.author(), std::to_string(client) + "-" + std::to_string(++batches), batch);
                    if (outcome.refused.empty()) {
                        // The version just written is the base of this client's next counter
                        // change. It holds until another client saves the counter, which leads to
                        // the refusal below.
                        counter_version = outcome.committed.at("cnt");
                        ++counter_value;
                        break;
                    }
                    // Only the counter can be refused: re-read it and save that key again.
                    ++counter_refusals[client];
                    const auto current = fetch_entry(connection, "cnt");
                    counter_version = current->version;
                    // The text before the number, {"n":, is five characters long, and stoll stops
                    // at the closing brace: {"n":37} gives 37.
                    counter_value = std::stoll(current->value->substr(5));
                    // The dispute is left out because the first attempt already stored it; sent
                    // again from version 0 it would be refused, and the loop would not end.
                    batch = {{"cnt", {"{\"n\":" + std::to_string(counter_value + 1) + "}", counter_version}}};
                }
            }
        });
    }
    // The joins must come before `references` and `counter_refusals` are read, as the threads
    // write to them until they end.
    for (auto& thread : threads) thread.join();

    auto& connection = durand.connection();
    std::set<std::int64_t> unique;
    for (const auto& numbers : references) unique.insert(numbers.begin(), numbers.end());
    EXPECT_EQ(unique.size(), std::size_t{clients * edits});
    EXPECT_EQ(connection.exec("SELECT count(*) FROM lexivo.entries WHERE key LIKE 'r:%'").integer(0, 0), clients * edits);
    // Each stored value holds nothing but its reference, so 1000 distinct values mean that no two
    // disputes share a number.
    EXPECT_EQ(connection.exec("SELECT count(DISTINCT value) FROM lexivo.entries WHERE key LIKE 'r:%'").integer(0, 0),
              clients * edits);
    // Each accepted save adds one to the value it was made from, so a single overwritten save
    // would leave the counter below 5 × 200 = 1000.
    EXPECT_EQ(fetch_entry(connection, "cnt")->value, "{\"n\":" + std::to_string(clients * edits) + "}");
    int refusals = 0;
    for (const int count : counter_refusals) refusals += count;
    std::cout << "counter refusals retried: " << refusals << "\n";
}

}  // namespace
}  // namespace lexivo::shared
