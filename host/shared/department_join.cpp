/*
 * Joins a department in two stages. A probe connection first checks that the database suits the
 * wish to create or to join; then a SharedServer provides the connection on which the local
 * entries are sent, when creating, and the whole department is read back.
 */
#include "shared/department_join.hpp"

#include <nlohmann/json.hpp>

#include <vector>

#include "shared/connection.hpp"
#include "shared/entry_sync.hpp"
#include "shared/reference_claim.hpp"
#include "shared/schema.hpp"
#include "shared/shared_error.hpp"
#include "shared/shared_server.hpp"

namespace lexivo::shared {

namespace {

// Deleted entries count too: a deletion keeps the row and sets its value to NULL.
std::int64_t entry_count(Connection& connection) {
    return connection.exec("SELECT count(*) FROM lexivo.entries").integer(0, 0);
}

void upload(Connection& connection, const std::string& author, const std::string& client_id,
            const std::map<std::string, std::string>& local) {
    std::map<std::string, EntryChange> changes;
    std::vector<std::string> refs;
    for (const auto& [key, value] : local) {
        // Base version 0 means a new key, so a key stored by someone else since the probe is
        // refused, and the creation ends as already_created.
        changes[key] = {value, 0};
        if (!key.starts_with("r:")) continue;
        const auto record = nlohmann::json::parse(value, nullptr, false);
        if (record.is_object() && record.contains("ref") && record["ref"].is_string())
            refs.push_back(record["ref"].get<std::string>());
    }
    if (!commit_entries(connection, author, client_id + "-0", changes).refused.empty())
        fail(SharedErrorKind::already_created);
    // Comes after the commit, so that a creation with refused entries reserves no reference.
    reserve_references(connection, refs);
}

// The sequence is read first: a change committed in between comes again with the next fetch.
JoinedDepartment everything(Connection& connection) {
    JoinedDepartment department;
    department.last_seq = connection.exec("SELECT coalesce(max(seq), 0) FROM lexivo.changes").integer(0, 0);
    const auto rows = connection.exec("SELECT key, value, version FROM lexivo.entries");
    for (int row = 0; row < rows.rows(); ++row)
        department.entries[std::string(rows.value(row, 0))] = {
            rows.is_null(row, 1) ? std::nullopt : std::optional<std::string>(rows.value(row, 1)), rows.integer(row, 2)};
    return department;
}

}  // namespace

JoinedDepartment join_department(const ServerSettings& settings, const std::string& author,
                                 const std::string& client_id, bool create,
                                 const std::map<std::string, std::string>& local) {
    {
        // The inner block closes the probe before SharedServer is built.
        Connection probe(settings);
        const int version = schema_version(probe);
        if (!create && version == 0) fail(SharedErrorKind::not_created);
        // The order of the tests matters: entries are counted only in a schema of a known version,
        // since at version 0 there is no table to count and a newer one may be laid out
        // differently.
        if (create && version > 0 && version <= current_schema_version && entry_count(probe) > 0)
            fail(SharedErrorKind::already_created);
    }
    SharedServer server(settings, author);
    auto& connection = server.connection();
    if (create && !local.empty()) upload(connection, author, client_id, local);
    return everything(connection);
}

}  // namespace lexivo::shared
