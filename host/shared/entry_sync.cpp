/*
 * Stores batches of changes under optimistic versions and keeps a log from which readers catch up.
 * commit_entries checks the batch, then in one transaction applies its keys, gathers the refusals,
 * logs what moved and notifies. The log rows carry the batch id, which is how a resent batch is
 * recognised. changes_since reads the same log from a given sequence and answers the entries as
 * they stand now.
 */
#include "shared/entry_sync.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>

#include "shared/shared_error.hpp"

namespace lexivo::shared {

namespace {

// Held from the first change-log row to the commit, so sequences become visible in
// increasing order and a reader that has seen N never misses a smaller one later.
constexpr const char* change_log_lock = "SELECT pg_advisory_xact_lock(5504248007045931876)";

// A whole number of microseconds, so that QueryResult::integer can read it: half a second after
// the epoch gives 500000.
constexpr const char* microseconds_of_changed_at = "(extract(epoch FROM changed_at) * 1000000)::bigint";

std::chrono::system_clock::time_point from_microseconds(std::int64_t microseconds) {
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::microseconds(microseconds)));
}

// Columns key, value, version, author, changed_at in microseconds.
ServerEntry entry_of(const QueryResult& rows, int row) {
    return {
        .key = std::string(rows.value(row, 0)),
        .value = rows.is_null(row, 1) ? std::nullopt : std::optional<std::string>(rows.value(row, 1)),
        .version = rows.integer(row, 2),
        .author = std::string(rows.value(row, 3)),
        .changed_at = from_microseconds(rows.integer(row, 4)),
    };
}

// One malformed change stops the whole batch, whereas a version conflict refuses just its own key.
// A change without a value is a deletion and has no JSON to check.
void check_batch(const std::map<std::string, EntryChange>& changes) {
    for (const auto& [key, change] : changes) {
        if (key.empty()) fail(SharedErrorKind::invalid_batch, "une clé est vide.");
        if (change.base_version < 0) fail(SharedErrorKind::invalid_batch, "version négative pour « " + key + " ».");
        if (change.value && !nlohmann::json::accept(*change.value))
            fail(SharedErrorKind::invalid_batch, "la valeur de « " + key + " » n'est pas du JSON valide.");
    }
}

// The row only moves when its version is still the base; concurrent writers of one key
// queue on its row lock and the later one finds the version moved.
std::optional<std::int64_t> apply(Connection& connection, std::string_view author, const std::string& key,
                                  const EntryChange& change) {
    // Version 0 with a value inserts; the other cases update. A change made from version 3 writes
    // version 4, but if the server is already at 4 the WHERE matches no row and the answer is
    // nullopt. Inserting over a deleted key also gives nullopt, since its row is still there.
    // Deleting from version 0 matches nothing, because stored versions start at 1.
    const auto version = std::to_string(change.base_version);
    const auto result =
        change.base_version == 0 && change.value
            ? connection.exec("INSERT INTO lexivo.entries (key, value, version, author, changed_at) "
                              "VALUES ($1, $2, 1, $3, clock_timestamp()) ON CONFLICT (key) DO NOTHING RETURNING version",
                              {key, *change.value, author})
            : connection.exec("UPDATE lexivo.entries SET value = $2, version = version + 1, author = $3, "
                              "changed_at = clock_timestamp() WHERE key = $1 AND version = $4 RETURNING version",
                              {key, change.value ? Param(*change.value) : Param(std::nullopt), author, version});
    if (result.rows() == 0) return std::nullopt;
    return result.integer(0, 0);
}

// Version 0 stands for a key with no row at all; a deleted key keeps its version and names who
// deleted it.
Refusal refusal_from(const std::string& key, const std::optional<ServerEntry>& current) {
    if (!current) return Refusal{.key = key, .server_version = 0, .deleted = false, .author = {}, .changed_at = {}};
    return {.key = key,
            .server_version = current->version,
            .deleted = !current->value,
            .author = current->author,
            .changed_at = current->changed_at};
}

}  // namespace

CommitOutcome commit_entries(Connection& connection, std::string_view author, std::string_view batch_id,
                             const std::map<std::string, EntryChange>& changes) {
    if (batch_id.empty()) fail(SharedErrorKind::invalid_batch, "lot sans identifiant.");
    check_batch(changes);
    // Whatever the lambda returns, even early, is answered after COMMIT; an exception undoes the
    // entries and their log rows together.
    return connection.in_transaction([&] {
        CommitOutcome outcome;
        // Sent before, its answer lost: what was written then is the answer, the rest was refused.
        const auto earlier = connection.exec("SELECT key, version, seq FROM lexivo.changes WHERE batch = $1", {batch_id});
        for (int row = 0; row < earlier.rows(); ++row) {
            // Taken from the log rather than from the entry, which another writer may have moved
            // since.
            outcome.committed[std::string(earlier.value(row, 0))] = earlier.integer(row, 1);
            outcome.last_seq = std::max(outcome.last_seq, earlier.integer(row, 2));
        }
        // One logged row proves that the first sending was committed, so the keys missing from the
        // log are not applied again. If that sending wrote nothing it left no trace, and the batch
        // is tried afresh.
        const bool sent_before = earlier.rows() > 0;

        std::vector<std::string> written;
        // Keys in one order for every writer: two batches never wait on each other in a cycle.
        for (const auto& [key, change] : changes) {
            if (outcome.committed.contains(key)) continue;
            if (const auto version = sent_before ? std::nullopt : apply(connection, author, key, change)) {
                outcome.committed[key] = *version;
                written.push_back(key);
            } else if (const auto current = fetch_entry(connection, key); !current && !change.value) {
                outcome.committed[key] = 0;  // deleting what the server never had
            } else {
                outcome.refused.push_back(refusal_from(key, current));
            }
        }
        // Nothing new was written, so there is nothing to log or announce. last_seq is then the
        // highest of the earlier sending, or 0.
        if (written.empty()) return outcome;
        // Taken after the entries are written: the holder needs no further entry row, so it cannot
        // block a writer that holds one and waits for this lock. PostgreSQL releases it when the
        // transaction ends.
        connection.exec(change_log_lock);
        for (const auto& key : written) {
            // Copies version, author and time from the row just written, so that the log and the
            // entry agree.
            const auto row = connection.exec(
                "INSERT INTO lexivo.changes (key, version, author, at, deleted, batch) "
                "SELECT key, version, author, changed_at, value IS NULL, $2 FROM lexivo.entries WHERE key = $1 "
                "RETURNING seq",
                {key, batch_id});
            outcome.last_seq = row.integer(0, 0);
        }
        // PostgreSQL delivers the notice at commit, so listeners can already read the rows it
        // announces, and a rollback announces nothing.
        connection.exec("SELECT pg_notify($1, $2)", {change_channel, std::to_string(outcome.last_seq)});
        return outcome;
    });
}

// From seq 10, with log rows 11 for a, 12 for b and 13 for a, the answer is b then a, and last_seq
// 13. The values are the current ones: a's state at 11 is skipped.
ChangesSince changes_since(Connection& connection, std::int64_t seq) {
    const auto rows = connection.exec(
        std::string("SELECT e.key, e.value, e.version, e.author, ") + microseconds_of_changed_at +
            ", c.seq FROM (SELECT key, max(seq) AS seq FROM lexivo.changes WHERE seq > $1 GROUP BY key) c "
            "JOIN lexivo.entries e USING (key) ORDER BY c.seq",
        {std::to_string(seq)});
    ChangesSince changes;
    changes.last_seq = seq;
    for (int row = 0; row < rows.rows(); ++row) {
        changes.entries.push_back(entry_of(rows, row));
        // Rows come in rising sequence, so the last one read leaves the highest; with no rows the
        // caller's own `seq` is answered.
        changes.last_seq = rows.integer(row, 5);
    }
    return changes;
}

std::optional<ServerEntry> fetch_entry(Connection& connection, const std::string& key) {
    const auto rows = connection.exec(std::string("SELECT key, value, version, author, ") + microseconds_of_changed_at +
                                          " FROM lexivo.entries WHERE key = $1",
                                      {key});
    if (rows.rows() == 0) return std::nullopt;
    return entry_of(rows, 0);
}

std::string refusal_message(const Refusal& refusal) {
    // Without a row on the server there is no author or date to show.
    if (refusal.server_version == 0)
        return "Enregistrement refusé : cette fiche n'existe plus sur le serveur. Votre saisie est conservée.";
    const std::time_t when = std::chrono::system_clock::to_time_t(refusal.changed_at);
    std::tm local{};
    localtime_r(&when, &local);
    // The text takes 19 bytes in UTF-8, “à” counting for two, plus the final nul.
    char date[32];
    std::strftime(date, sizeof date, "%d/%m/%Y à %H:%M", &local);
    return std::string("Enregistrement refusé : cette fiche a été ") + (refusal.deleted ? "supprimée" : "modifiée") +
           " par " + refusal.author + " le " + date + " depuis que vous l'avez ouverte. Votre saisie est conservée.";
}

}  // namespace lexivo::shared
