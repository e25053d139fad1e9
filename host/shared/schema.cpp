/*
 * Creates and upgrades the tables of the "lexivo" schema, and refuses databases that belong to
 * something else or to a newer program. prepare_schema takes the lock, reads the version through
 * found_version, checks it, then runs the missing migrations in order and records the target. All
 * of this happens inside one transaction, so the version read stays true until the commit.
 */
#include "shared/schema.hpp"

#include <array>
#include <string>

#include "shared/shared_error.hpp"

namespace lexivo::shared {

namespace {

// Taken by every migration; any constant unlikely to be used by others ("LexivoSc").
constexpr const char* schema_lock = "SELECT pg_advisory_xact_lock(5504248007045931875)";

// Migration i brings the schema from version i to version i + 1. Never edit one that
// has shipped: add the next.
constexpr std::array<const char*, current_schema_version> migrations{
    // 1: entries and the change log.
    R"sql(
CREATE SCHEMA lexivo;
CREATE TABLE lexivo.schema_version (
  application text PRIMARY KEY CHECK (application = 'lexivo'),
  version integer NOT NULL);
INSERT INTO lexivo.schema_version VALUES ('lexivo', 0);
-- value NULL: the entry was deleted; the row stays so its version keeps growing.
CREATE TABLE lexivo.entries (
  key text PRIMARY KEY,
  value text,
  version bigint NOT NULL CHECK (version > 0),
  author text NOT NULL,
  changed_at timestamptz NOT NULL);
CREATE TABLE lexivo.changes (
  seq bigserial PRIMARY KEY,
  key text NOT NULL,
  version bigint NOT NULL,
  author text NOT NULL,
  at timestamptz NOT NULL,
  deleted boolean NOT NULL,
  batch text NOT NULL);
CREATE INDEX changes_by_batch ON lexivo.changes (batch);
)sql",
    // 2: reference counters and attachments stored once, in chunks.
    R"sql(
CREATE TABLE lexivo.reference_counters (
  kind text PRIMARY KEY,
  last_number bigint NOT NULL);
CREATE TABLE lexivo.blobs (
  id text PRIMARY KEY,
  size bigint NOT NULL,
  chunk_count integer NOT NULL,
  author text NOT NULL,
  stored_at timestamptz NOT NULL);
CREATE TABLE lexivo.blob_chunks (
  blob_id text NOT NULL REFERENCES lexivo.blobs ON DELETE CASCADE,
  index integer NOT NULL,
  data bytea NOT NULL,
  PRIMARY KEY (blob_id, index));
-- attachments are mostly compressed already (PDF, images): no second compression.
ALTER TABLE lexivo.blob_chunks ALTER COLUMN data SET STORAGE EXTERNAL;
)sql",
};

// Counts tables, partitioned tables, views, materialized views, foreign tables and sequences
// outside PostgreSQL's own schemas. The backslashes make the underscores literal, since a bare one
// matches any character in LIKE.
bool has_foreign_tables(Connection& connection) {
    return connection
               .exec(R"sql(
SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace
WHERE c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
  AND n.nspname NOT IN ('pg_catalog', 'information_schema')
  AND n.nspname NOT LIKE 'pg\_toast%' AND n.nspname NOT LIKE 'pg\_temp\_%')sql")
               .integer(0, 0) > 0;
}

// The version of our schema; SharedError foreign_database when "lexivo" exists without our mark.
int found_version(Connection& connection) {
    // to_regclass gives NULL for a missing table where a direct SELECT would raise an error and
    // abort the surrounding transaction.
    const auto found = connection.exec(
        "SELECT EXISTS (SELECT 1 FROM pg_namespace WHERE nspname = 'lexivo'), "
        "to_regclass('lexivo.schema_version') IS NOT NULL");
    if (found.value(0, 0) == "f") return 0;
    // A "lexivo" schema without the version table, or without its row, was not made by these
    // migrations, so it is left alone.
    if (found.value(0, 1) == "f") fail(SharedErrorKind::foreign_database);
    const auto row = connection.exec("SELECT version FROM lexivo.schema_version WHERE application = 'lexivo'");
    if (row.rows() != 1) fail(SharedErrorKind::foreign_database);
    return static_cast<int>(row.integer(0, 0));
}

}  // namespace

int schema_version(Connection& connection) {
    return found_version(connection);
}

void prepare_schema(Connection& connection, int target) {
    connection.in_transaction([&] {
        // The lock lasts until the transaction ends and must come before the version is read: a
        // client that waited here then finds the schema already migrated and has nothing to run.
        connection.exec(schema_lock);
        const int version = found_version(connection);
        // Compared with what this program knows, not with target: a database at version 2 is
        // accepted when target is 1, and simply left as it is.
        if (version > current_schema_version) fail(SharedErrorKind::schema_newer);
        if (version == 0 && has_foreign_tables(connection)) fail(SharedErrorKind::foreign_database);
        // An empty database runs migrations 0 and 1; one at version 1 runs only migrations[1].
        for (int step = version; step < target; ++step) connection.run_script(migrations[static_cast<std::size_t>(step)]);
        // No WHERE is needed: the primary key and the CHECK on application allow a single row. On
        // a new database that row was just inserted by the first migration, with version 0.
        if (version < target)
            connection.exec("UPDATE lexivo.schema_version SET version = $1", {std::to_string(target)});
    });
}

}  // namespace lexivo::shared
