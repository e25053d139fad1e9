#pragma once
// The engine's own tables, in the schema "lexivo", created and upgraded on joining.
// lexivo.schema_version holds one row ('lexivo', version): it marks the database as ours.
#include "shared/connection.hpp"

namespace lexivo::shared {

inline constexpr int current_schema_version = 2;

// Brings the schema to `target` (the current version unless a test asks for an older one),
// in one transaction under a lock, so several clients joining at once migrate once.
// Throws SharedError foreign_database or schema_newer, leaving the database untouched.
void prepare_schema(Connection& connection, int target = current_schema_version);

// The version found, 0 when the database has no schema of ours.
int schema_version(Connection& connection);

}  // namespace lexivo::shared
