#pragma once
// References unique across the department: a new record's reference ("LIT-0005") is claimed
// on the server's counter of its kind, and replaced by the next free one when another lawyer
// already holds that number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/connection.hpp"

namespace lexivo::shared {

// The reference the new record keeps: `ref` itself when its number was still free (it is now
// taken), else the next free number written with as many digits. nullopt when `ref` is not a
// numbered reference (letters, '-', digits).
std::optional<std::string> claim_reference(Connection& connection, std::string_view ref);

// Moves the counter of each kind past the highest number of `refs` (references already in use
// when a profile becomes the department's).
void reserve_references(Connection& connection, const std::vector<std::string>& refs);

}  // namespace lexivo::shared
