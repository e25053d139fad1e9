#pragma once
// The profiles shared with the department's server: joining one (settings kept beside its
// records, never the password, which goes to the keyring), its state, and its local commits,
// which are queued for the server before they are stored. Each shared profile gets its
// synchronisation (shared::ProfileSync) the first time it is used after the program starts.
// Writer thread only; the synchronisations run on threads of their own.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shared/sync_events.hpp"
#include "store/store_session.hpp"

namespace lexivo::shared {
class ProfileSync;
}

namespace lexivo::commands {

class KeyVault;

// What the joining form gives, checked by join.
struct JoinRequest {
    std::string profile_id;
    std::string host;
    std::int64_t port = 0;
    std::string database;
    std::string user;
    std::string password;
    std::string ca_file;  // empty: the system's authorities
    std::string author;
    bool create = false;
};

class SharedProfiles {
public:
    SharedProfiles(const KeyVault* keys, shared::SyncEvents events);
    SharedProfiles(const SharedProfiles&) = delete;
    SharedProfiles& operator=(const SharedProfiles&) = delete;
    ~SharedProfiles();

    // Joins (or creates) the department's records from the profile; on failure the French
    // reason is thrown and nothing local has changed. Answers {joined, records}.
    nlohmann::ordered_json join(store::StoreSession& session, const JoinRequest& request);
    // null when the profile is not shared, else {online, pending, author, server}.
    nlohmann::ordered_json status(store::StoreSession& session, std::string_view profile_id);
    // records_commit for any profile: a shared one's changes are queued for the server first.
    std::uint64_t commit(store::StoreSession& session, std::string_view profile_id, std::string_view batch_text);

private:
    struct Joined;
    Joined* joined(store::StoreSession& session, std::string_view profile_id);
    Joined& start(store::StoreSession& session, std::string_view profile_id, const nlohmann::ordered_json& settings);

    const KeyVault* keys_;
    shared::SyncEvents events_;
    std::map<std::string, std::unique_ptr<Joined>, std::less<>> joined_;
    std::set<std::string, std::less<>> not_shared_;
};

}  // namespace lexivo::commands
