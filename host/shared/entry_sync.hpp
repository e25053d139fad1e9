#pragma once
// Record entries on the server: each key carries a version that grows by one per change.
// A change names the version it was made from; when the server's version has moved since,
// that key is refused (with who changed it and when) and the others of the batch are kept.
// Every committed change gets a row in the change log, whose sequence gives the order in
// which commits became visible, and a notification on change_channel at commit.
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/connection.hpp"

namespace lexivo::shared {

inline constexpr std::string_view change_channel = "lexivo_changes";

struct EntryChange {
    std::optional<std::string> value;  // JSON text; nullopt deletes the entry
    std::int64_t base_version = 0;     // the version the change was made from; 0: a new key
};

struct Refusal {
    std::string key;
    std::int64_t server_version = 0;  // 0: the key is not on the server
    bool deleted = false;
    std::string author;
    std::chrono::system_clock::time_point changed_at;
};

struct CommitOutcome {
    std::map<std::string, std::int64_t> committed;  // key -> its new version
    std::vector<Refusal> refused;
    std::int64_t last_seq = 0;                      // highest change sequence written, 0 if none
};

struct ServerEntry {
    std::string key;
    std::optional<std::string> value;  // nullopt: deleted
    std::int64_t version = 0;
    std::string author;
    std::chrono::system_clock::time_point changed_at;
};

struct ChangesSince {
    std::vector<ServerEntry> entries;  // each changed key once, in the order of its last change
    std::int64_t last_seq = 0;         // where the next fetch starts
};

// One transaction for the batch. `batch_id` is the sender's own name for the batch, unique
// for ever (client id and local sequence): a batch sent again after its answer was lost
// is recognised by it and answers what it wrote the first time, writing nothing twice.
// Throws SharedError invalid_batch for an empty id or key, or a value that is not JSON,
// before anything is sent.
CommitOutcome commit_entries(Connection& connection, std::string_view author, std::string_view batch_id,
                             const std::map<std::string, EntryChange>& changes);

ChangesSince changes_since(Connection& connection, std::int64_t seq);

// What the server holds for `key` now (to show beside a refused edit); nullopt if never stored.
std::optional<ServerEntry> fetch_entry(Connection& connection, const std::string& key);

// "Enregistrement refusé : modifié par Me Durand le 18/12/2026 à 10:42 (heure locale). ..."
std::string refusal_message(const Refusal& refusal);

}  // namespace lexivo::shared
