/*
 * Computes a CRC-32 from eight lookup tables built at compile time. The main loop folds eight
 * bytes a step into the running value, and a second loop takes the up to seven bytes left over,
 * one at a time. Both carry the same running value.
 */
#include "crc32.hpp"

#include <array>
#include <bit>
#include <cstring>

namespace lexivo::store {
namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320u;  // reflected

// tables[k][b]: the CRC of byte b followed by k zero bytes (slicing by eight).
constexpr std::array<std::array<std::uint32_t, 256>, 8> make_tables() {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::uint32_t b = 0; b < 256; ++b) {
        std::uint32_t crc = b;
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ ((crc & 1u) ? kPolynomial : 0u);
        tables[0][b] = crc;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::uint32_t b = 0; b < 256; ++b) tables[k][b] = (tables[k - 1][b] >> 8) ^ tables[0][tables[k - 1][b] & 0xFFu];
    return tables;
}

constexpr auto kTables = make_tables();

}  // namespace

std::uint32_t crc32(std::string_view bytes) {
    static_assert(std::endian::native == std::endian::little, "the eight-byte step reads words as little-endian");
    std::uint32_t crc = 0xFFFFFFFFu;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t left = bytes.size();
    for (; left >= 8; data += 8, left -= 8) {
        std::uint32_t low = 0;
        std::uint32_t high = 0;
        std::memcpy(&low, data, 4);
        std::memcpy(&high, data + 4, 4);
        low ^= crc;
        // Each byte uses the table numbered by how many bytes of the step follow it: the first has
        // seven after it and uses table 7, the last uses table 0.
        crc = kTables[7][low & 0xFFu] ^ kTables[6][(low >> 8) & 0xFFu] ^ kTables[5][(low >> 16) & 0xFFu] ^
              kTables[4][low >> 24] ^ kTables[3][high & 0xFFu] ^ kTables[2][(high >> 8) & 0xFFu] ^
              kTables[1][(high >> 16) & 0xFFu] ^ kTables[0][high >> 24];
    }
    for (; left > 0; ++data, --left) crc = (crc >> 8) ^ kTables[0][(crc ^ *data) & 0xFFu];
    // Inverted at the start and at the end, so empty input gives 0.
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace lexivo::store
