/*
 * Keeps one profile in step with its server from a thread of its own. run connects, pulls what
 * others changed, sends the queued batches one after the other, then listens for a short round and
 * starts over. The journal holds the queue and what has been seen of the server; the document and
 * the status are told through events_. Other threads act on the loop through flags guarded by
 * mutex_, and a failure drops both connections while the queue stays.
 */
#include "shared/profile_sync.hpp"

#include <utility>
#include <vector>

#include "shared/entry_merge.hpp"
#include "shared/entry_sync.hpp"
#include "shared/reference_claim.hpp"
#include "shared/server_change_listener.hpp"
#include "shared/shared_error.hpp"
#include "shared/shared_server.hpp"

namespace lexivo::shared {

namespace {

using Json = nlohmann::ordered_json;

// How long one round listens before looking at the queue again, and the pause before
// trying an absent server again.
constexpr auto listening_round = std::chrono::milliseconds(200);
constexpr auto retry_pause = std::chrono::seconds(1);
// Another lawyer moving a merged entry between our read and our write is rare; more is a fault.
constexpr int merge_attempts = 5;

// Null stands for a deleted entry as well as for a text that cannot be read.
Json parsed_or_null(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    auto value = Json::parse(*text, nullptr, false);
    return value.is_discarded() ? Json(nullptr) : value;
}

}  // namespace

// The thread starts inside the initialiser list and uses the other members at once. Members are
// initialised in the order the class declares them, so thread_ must be declared last.
ProfileSync::ProfileSync(std::string profile_id, ServerSettings settings, SharedIdentity identity,
                         std::shared_ptr<SyncJournal> journal, SyncEvents events)
    : profile_id_(std::move(profile_id)),
      settings_(std::move(settings)),
      identity_(std::move(identity)),
      journal_(std::move(journal)),
      events_(std::move(events)),
      thread_([this] { run(); }) {}

ProfileSync::~ProfileSync() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock: otherwise the thread could test the flag, miss the notice and sleep
        // out its limit.
        stopping_ = true;
    }
    woken_.notify_all();
    thread_.join();
}

// Cuts a rest short, including the pause before a new connection attempt. It does not interrupt
// wait_for_change, so work queued during a listening round waits for that round to end.
void ProfileSync::wake() {
    {
        std::lock_guard lock(mutex_);
        work_waiting_ = true;
    }
    woken_.notify_all();
}

// False means stop. A limit of zero just looks at the flags without sleeping.
bool ProfileSync::rest(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    woken_.wait_for(lock, limit, [this] { return stopping_ || work_waiting_; });
    // May be cleared here because the loop reads the journal again after a rest, and so finds the
    // work that was signalled.
    work_waiting_ = false;
    return !stopping_;
}

void ProfileSync::announce_status() {
    // Read and told under the lock, so two threads never tell an older state last.
    std::lock_guard lock(mutex_);
    // The event goes out with mutex_ held, so its handler must not call wake.
    const std::pair<bool, std::size_t> now{online_, journal_->pending()};
    if (announced_ == now) return;
    announced_ = now;
    events_({{"type", "status"}, {"profileId", profile_id_}, {"online", now.first}, {"pending", now.second}});
}

void ProfileSync::set_online(bool online) {
    online_ = online;
    announce_status();
}

void ProfileSync::run() {
    std::optional<ServerChangeListener> listener;
    std::optional<SharedServer> server;
    announce_status();
    // Handed to the document before the program last closed, and not stored back by it.
    deliver(journal_->undelivered());
    while (rest(std::chrono::milliseconds(0))) {
        try {
            if (!server) {
                // Listening first: a change committed while the rest is read is announced all the same.
                listener.emplace(settings_);
                server.emplace(settings_, identity_.author);
                set_online(true);
            }
            // Done in each round, announced or not, so a missed notice delays a change without
            // losing it.
            pull(server->connection());
            while (const auto batch = journal_->next_unsent()) {
                send(server->connection(), *batch);
                // A long queue can thus be stopped between two batches; the rest stays in the
                // journal.
                if (!rest(std::chrono::milliseconds(0))) return;
            }
            announce_status();
            // The answer is not used: news or timeout, the next round pulls and looks at the
            // queue.
            listener->wait_for_change(listening_round);
        } catch (const std::exception&) {
            // Offline, or a failure of the moment: everything stays queued and is tried again.
            listener.reset();
            // Both go, since `server` being empty is what makes the next round connect again.
            server.reset();
            set_online(false);
            if (!rest(retry_pause)) return;
        }
    }
}

void ProfileSync::pull(Connection& connection) {
    // The journal notes the changes before the document hears of them, and it decides which ones
    // are passed on.
    deliver(journal_->note_pulled(changes_since(connection, journal_->last_seq())));
}

// Answers the record's text with the claimed reference, or nullopt when the text can go as it is.
// If the record says "12" and the claim gave "13", the text is written again with "13".
std::optional<std::string> ProfileSync::renumbered(Connection& connection, const std::string& key,
                                                   const std::string& value) {
    auto record = Json::parse(value, nullptr, false);
    if (!record.is_object() || !record.contains("ref") || !record["ref"].is_string()) return std::nullopt;
    const auto ref = record["ref"].get<std::string>();
    auto claimed = journal_->claimed_reference(key);
    if (!claimed) {
        claimed = claim_reference(connection, ref);
        if (!claimed) return std::nullopt;
        // Noted before the batch is sent, so that a second try takes the same reference instead of
        // claiming another.
        journal_->remember_claim(key, *claimed);
    }
    if (*claimed == ref) return std::nullopt;
    record["ref"] = *claimed;
    return record.dump(-1, ' ', true, Json::error_handler_t::replace);
}

// Reads the entry, merges, and commits against the version just read: from version 7 it stores 8.
// If someone else made it 8 first, the commit is refused and the next attempt merges the original
// change with the newer value.
ServerValue ProfileSync::merge_until_stored(Connection& connection, const std::string& batch_id, const std::string& key,
                                            const QueuedChange& change) {
    for (int attempt = 0; attempt < merge_attempts; ++attempt) {
        const auto current = fetch_entry(connection, key);
        const auto merged = merge_entry(key, change.was, change.value, current ? current->value : std::nullopt);
        // Its own batch id, the same when sent again after a lost answer.
        const auto outcome =
            commit_entries(connection, identity_.author, batch_id + "/" + key + "/" + std::to_string(attempt),
                           {{key, {merged, current ? current->version : 0}}});
        if (const auto stored = outcome.committed.find(key); stored != outcome.committed.end())
            return {merged, stored->second};
    }
    fail(SharedErrorKind::server, "« " + key + " » change trop souvent pour être fusionné.");
}

void ProfileSync::send(Connection& connection, const QueuedBatch& batch) {
    std::map<std::string, EntryChange> changes;
    std::map<std::string, std::string> corrected;
    for (const auto& [key, change] : batch.changes) {
        EntryChange entry{.value = change.value, .base_version = journal_->base_of(key, change)};
        // Concerns new records alone. `corrected` keeps the text really sent, since the document
        // still has the old reference.
        if (key.starts_with("r:") && change.base == 0 && change.value)
            if (auto renamed = renumbered(connection, key, *change.value)) entry.value = corrected[key] = *renamed;
        changes[key] = std::move(entry);
    }
    // Built from stored numbers, so a resent batch has the same name: client "c" and batch 12 give
    // "c-12", and the first merge of "cnt" in it "c-12/cnt/0".
    const std::string batch_id = identity_.client_id + "-" + std::to_string(batch.number);
    const auto outcome = commit_entries(connection, identity_.author, batch_id, changes);

    Settlement settlement;
    std::vector<Json> refusals;
    for (const auto& [key, version] : outcome.committed) {
        // A corrected record must go back to the document; for the others the new version is
        // enough.
        if (const auto found = corrected.find(key); found != corrected.end())
            settlement.for_document[key] = {found->second, version};
        else
            settlement.stored[key] = version;
    }
    for (const auto& refusal : outcome.refused) {
        const auto& change = batch.changes.at(refusal.key);
        // A conflict on a shared list or counter is settled by merging and is not shown as a
        // refusal.
        if (is_merged_entry(refusal.key)) {
            settlement.for_document[refusal.key] = merge_until_stored(connection, batch_id, refusal.key, change);
            continue;
        }
        const auto current = fetch_entry(connection, refusal.key);
        const std::optional<std::string> current_value = current ? current->value : std::nullopt;
        // The server's value takes the place of the refused one, whose text travels as "mine" in
        // the event below.
        settlement.for_document[refusal.key] = {current_value, current ? current->version : 0};
        refusals.push_back({{"type", "refused"},
                            {"profileId", profile_id_},
                            {"key", refusal.key},
                            {"message", refusal_message(refusal)},
                            {"mine", parsed_or_null(change.value)},
                            {"current", parsed_or_null(current_value)}});
    }
    // Comes after all the server work: if anything above throws, the batch is still unsettled and
    // goes out again under the same ids. Refusals are told before the entries that replace the
    // user's text.
    journal_->settle(batch.number, settlement);
    for (const auto& refusal : refusals) events_(refusal);
    deliver(settlement.for_document);
    announce_status();
}

// Sends one event for all the keys, and none when there is nothing to tell.
void ProfileSync::deliver(const std::map<std::string, ServerValue>& changes) {
    if (changes.empty()) return;
    Json entries = Json::object();
    for (const auto& [key, server] : changes) entries[key] = parsed_or_null(server.value);
    events_({{"type", "changes"}, {"profileId", profile_id_}, {"entries", std::move(entries)}});
}

}  // namespace lexivo::shared
