#pragma once
// Joining the department's server from a profile: everything the server must say is asked
// before the caller touches anything local, so a failure leaves the profile as it was.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "shared/server_settings.hpp"

namespace lexivo::shared {

struct JoinedEntry {
    std::optional<std::string> value;  // nullopt: deleted on the server
    std::int64_t version = 0;
};

struct JoinedDepartment {
    std::map<std::string, JoinedEntry> entries;
    std::int64_t last_seq = 0;  // changes up to here are in `entries`
};

// create: the database must hold no Lexivo schema, or one without entries; the profile's
// `local` entries become the department's first ones (their references reserved).
// Otherwise it must hold the department's records, which are answered.
// Throws SharedError with the joining kinds, not_created and already_created.
JoinedDepartment join_department(const ServerSettings& settings, const std::string& author,
                                 const std::string& client_id, bool create,
                                 const std::map<std::string, std::string>& local);

}  // namespace lexivo::shared
