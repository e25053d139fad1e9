// The check written at the head of records.json: CRC-32 as zlib computes it.
#include <gtest/gtest.h>

#include <string>

#include "store/crc32.hpp"

namespace lexivo::store {
namespace {

TEST(Crc32, MatchesTheStandardCheckValues) {
    const struct { std::string bytes; std::uint32_t crc; } cases[] = {
        {"", 0x00000000u},
        {"a", 0xE8B7BE43u},
        {"123456789", 0xCBF43926u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
        {std::string(1000, '\0'), 0x060B1780u},
    };
    for (const auto& c : cases) EXPECT_EQ(crc32(c.bytes), c.crc) << c.bytes.size() << " bytes";
}

}  // namespace
}  // namespace lexivo::store
