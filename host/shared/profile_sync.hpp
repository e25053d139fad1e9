#pragma once
// One shared profile's link with the department's server, on a thread of its own: sends the
// queued local changes in order with the versions they were made from, merges the entries every
// add touches, renumbers new references already taken, and fetches the other lawyers' changes
// when the server announces them. What happens reaches the document as events; while the
// server is away it keeps trying, the queue waiting on disk.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "shared/connection.hpp"
#include "shared/server_settings.hpp"
#include "shared/sync_events.hpp"
#include "shared/sync_journal.hpp"

namespace lexivo::shared {

struct SharedIdentity {
    std::string author;     // the name the other lawyers see
    std::string client_id;  // this copy's own name, unique, part of every batch id
};

class ProfileSync {
public:
    ProfileSync(std::string profile_id, ServerSettings settings, SharedIdentity identity,
                std::shared_ptr<SyncJournal> journal, SyncEvents events);
    ProfileSync(const ProfileSync&) = delete;
    ProfileSync& operator=(const ProfileSync&) = delete;
    // Stops at once; whatever is still queued stays on disk for the next start.
    ~ProfileSync();

    SyncJournal& journal() { return *journal_; }
    bool online() const { return online_; }
    // After the writer queued something: sends it without waiting for the next round.
    void wake();
    // Tells the document the state now, when it differs from what it was last told.
    void announce_status();

private:
    void run();
    void pull(Connection& connection);
    void send(Connection& connection, const QueuedBatch& batch);
    // The record's text with the reference the department's counter gave it, when not its own.
    std::optional<std::string> renumbered(Connection& connection, const std::string& key, const std::string& value);
    // Stores the merge of a refused merged entry with what the server holds, trying again while
    // another lawyer moves it in between.
    ServerValue merge_until_stored(Connection& connection, const std::string& batch_id, const std::string& key,
                                   const QueuedChange& change);
    void deliver(const std::map<std::string, ServerValue>& changes);
    void set_online(bool online);
    // Sleeps up to `limit`; false once asked to stop.
    bool rest(std::chrono::milliseconds limit);

    std::string profile_id_;
    ServerSettings settings_;
    SharedIdentity identity_;
    std::shared_ptr<SyncJournal> journal_;
    SyncEvents events_;
    std::atomic<bool> online_{false};

    std::mutex mutex_;
    std::condition_variable woken_;
    bool stopping_ = false;
    bool work_waiting_ = false;
    std::optional<std::pair<bool, std::size_t>> announced_;  // online, pending
    std::thread thread_;  // last: starts once the rest is ready
};

}  // namespace lexivo::shared
