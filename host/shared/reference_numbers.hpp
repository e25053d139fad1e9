#pragma once
// Department-wide numbering of references ("LIT-" for disputes...): one counter row per
// kind, moved by a single upsert, so two clients asking at the same instant queue on the
// row and never receive the same number.
#include <cstdint>
#include <string_view>

#include "shared/connection.hpp"

namespace lexivo::shared {

// The next number of `kind` (letters, digits or '-', at most 32), never below `at_least`
// (so numbers already used before joining are not handed out again).
std::int64_t next_reference(Connection& connection, std::string_view kind, std::int64_t at_least = 1);

}  // namespace lexivo::shared
