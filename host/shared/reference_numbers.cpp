/*
 * Hands out reference numbers from one counter row per kind, raised and read back in a single
 * statement.
 */
#include "shared/reference_numbers.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "shared/shared_error.hpp"

namespace lexivo::shared {

std::int64_t next_reference(Connection& connection, std::string_view kind, std::int64_t at_least) {
    const bool well_formed = !kind.empty() && kind.size() <= 32 && std::all_of(kind.begin(), kind.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
    });
    if (!well_formed) fail(SharedErrorKind::invalid_batch, "type de référence invalide « " + std::string(kind) + " ».");
    // With the counter at 7, asking for at least 5 gives 8 and for at least 12 gives 12. A kind
    // without a row starts at at_least, raised to 1 when lower.
    return connection
        .exec("INSERT INTO lexivo.reference_counters AS counter (kind, last_number) VALUES ($1, $2) "
              "ON CONFLICT (kind) DO UPDATE SET last_number = greatest(counter.last_number + 1, excluded.last_number) "
              "RETURNING last_number",
              {kind, std::to_string(std::max<std::int64_t>(at_least, 1))})
        .integer(0, 0);
}

}  // namespace lexivo::shared
