#pragma once
// CRC-32 (IEEE 802.3, as zlib and PNG compute it), eight bytes a step, so tens of
// megabytes are checked in a few milliseconds.
#include <cstdint>
#include <string_view>

namespace lexivo::store {

std::uint32_t crc32(std::string_view bytes);

}  // namespace lexivo::store
