// The server going away between two saves: the client says it is offline, changes
// nothing, and the same batch goes through once the server is back.
#include <gtest/gtest.h>

#include "shared/entry_sync.hpp"
#include "shared/reference_numbers.hpp"
#include "shared/server_change_listener.hpp"
#include "shared/shared_error.hpp"
#include "shared/shared_server.hpp"
#include "test_server.hpp"

namespace lexivo::shared {
namespace {

using testing::fresh_database;
using testing::ServerDown;
using testing::settings_for;

SharedErrorKind failure_kind(auto&& operation) {
    try {
        operation();
    } catch (const SharedError& error) {
        return error.kind();
    }
    return SharedErrorKind::server;
}

TEST(SharedOffline, QueuedBatchGoesThroughWhenTheServerIsBack) {
    const auto database = fresh_database();
    SharedServer client(settings_for(database), "Me Durand");
    ServerChangeListener listener(settings_for(database));
    ASSERT_TRUE(commit_entries(client.connection(), client.author(), "q0", {{"r:1", {"{\"v\":1}", 0}}}).refused.empty());
    ASSERT_TRUE(listener.wait_for_change(std::chrono::seconds(10)));
    const std::map<std::string, EntryChange> queued{{"r:1", {"{\"v\":2}", 1}}, {"r:2", {"{}", 0}}};

    ServerDown server_down;
    // The open connection breaks, then reconnecting fails: both are "offline".
    EXPECT_EQ(failure_kind([&] { commit_entries(client.connection(), client.author(), "q1", queued); }),
              SharedErrorKind::offline);
    EXPECT_EQ(failure_kind([&] { next_reference(client.connection(), "LIT"); }), SharedErrorKind::offline);
    EXPECT_EQ(failure_kind([&] { listener.wait_for_change(std::chrono::seconds(30)); }), SharedErrorKind::offline);
    server_down.bring_back();

    const auto outcome = commit_entries(client.connection(), client.author(), "q1", queued);
    EXPECT_TRUE(outcome.refused.empty());
    EXPECT_EQ(outcome.committed.at("r:1"), 2);
    EXPECT_EQ(fetch_entry(client.connection(), "r:2")->author, "Me Durand");
}

}  // namespace
}  // namespace lexivo::shared
