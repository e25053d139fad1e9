#pragma once
// What a shared profile keeps on disk beside its local store so that no change is lost or
// sent twice, whatever stops the program:
//   shared-outbox.log  the local changes not yet on the server, one batch a line, appended
//                      (and synced) before the local store commits them;
//   shared-state.json  for each key, the server version the local store holds; the server's
//                      changes handed to the document and not yet stored back by it; where the
//                      next fetch of changes starts; the last batch the server acknowledged;
//                      the references claimed for new records.
// Thread-safe: the writer thread queues, the profile's sync thread sends and settles.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "shared/entry_sync.hpp"

namespace lexivo::shared {

struct QueuedChange {
    std::optional<std::string> value;  // JSON text; nullopt deletes the entry
    // The server version the change was made from; nullopt: from the key's earlier queued change.
    std::optional<std::int64_t> base;
    std::optional<std::string> was;  // merged entries: what the local store held before
};

struct QueuedBatch {
    std::int64_t number = 0;  // this client's own sequence, part of the batch id
    std::uint64_t local_seq = 0;
    std::map<std::string, QueuedChange> changes;
};

// A server value handed to the document, or to be: `version` is the server's.
struct ServerValue {
    std::optional<std::string> value;
    std::int64_t version = 0;
};

// What sending one batch settled.
struct Settlement {
    std::map<std::string, std::int64_t> stored;      // keys now holding what the local store holds
    std::map<std::string, ServerValue> for_document;  // keys where the server holds something else
};

using LocalChanges = std::map<std::string, std::optional<std::string>>;

class SyncJournal {
public:
    inline static const std::string outbox_name = "shared-outbox.log";
    inline static const std::string state_name = "shared-state.json";

    // Reads the folder's files. Batches past `stored_seq` never reached the local store and are
    // dropped; a change handed to the document that `stored` already holds counts as stored back.
    SyncJournal(std::filesystem::path dir, std::uint64_t stored_seq, const std::map<std::string, std::string>& stored);

    // The journal of a profile that has just joined: the local store holds `versions` of the
    // server's entries, up to change `last_seq`; nothing is queued.
    static void begin(const std::filesystem::path& dir, const std::map<std::string, std::int64_t>& versions,
                      std::int64_t last_seq);

    // Writer thread. Queues the changes of local batch `seq` that the server must get, then runs
    // `commit_locally`; when that throws, the queue is as before and the failure passes through.
    // `stored_before` gives what the local store holds for a key before the batch (merged entries).
    // True when the number of pending changes moved.
    bool record_local_commit(std::uint64_t seq, const LocalChanges& changes,
                             const std::function<std::optional<std::string>(const std::string&)>& stored_before,
                             const std::function<void()>& commit_locally);

    // Sync thread.
    std::optional<QueuedBatch> next_unsent() const;
    // The version to send a change from.
    std::int64_t base_of(const std::string& key, const QueuedChange& change) const;
    // Takes batch `number` out of the queue with what the server answered.
    void settle(std::int64_t number, const Settlement& settlement);
    std::int64_t last_seq() const;
    // Notes changes of other lawyers (entries the local store does not hold yet) and where the next
    // fetch starts; answers those to hand to the document, with any earlier ones it has not stored
    // back yet and the user has not changed since.
    std::map<std::string, ServerValue> note_pulled(const ChangesSince& changes);
    // Changes handed to the document and not yet stored back by it.
    std::map<std::string, ServerValue> undelivered() const;
    std::optional<std::string> claimed_reference(const std::string& key) const;
    void remember_claim(const std::string& key, const std::string& ref);

    std::size_t pending() const;

private:
    void load_state();
    void load_outbox(std::uint64_t stored_seq);
    void write_state() const;  // under the lock

    std::filesystem::path dir_;
    std::uintmax_t outbox_size_ = 0;
    mutable std::mutex mutex_;
    std::vector<QueuedBatch> unsent_;
    std::int64_t acknowledged_ = 0;  // the last batch number the server answered
    std::int64_t next_number_ = 1;
    std::int64_t last_seq_ = 0;
    std::map<std::string, std::int64_t> versions_;
    std::map<std::string, ServerValue> waiting_;
    std::map<std::string, std::string> claims_;
};

}  // namespace lexivo::shared
