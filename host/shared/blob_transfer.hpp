#pragma once
// Attachments on the server, stored once by id and moved in chunks of blob_chunk_bytes:
// neither side ever holds more than one chunk of a file.
#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

#include "shared/connection.hpp"

namespace lexivo::shared {

inline constexpr std::size_t blob_chunk_bytes = 1024 * 1024;

// Sends what `in` holds under `id`, in one transaction (a cut transfer leaves nothing).
// False, reading nothing, when the server already holds `id`.
bool put_blob(Connection& connection, std::string_view id, std::istream& in, std::string_view author);

// Writes the blob to `out` chunk by chunk and answers its size;
// SharedError blob_missing when the server has no such id.
std::uint64_t get_blob(Connection& connection, std::string_view id, std::ostream& out);

}  // namespace lexivo::shared
