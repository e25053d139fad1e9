/*
 * Checks the text form of UTC timestamps and of random UUIDs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>

#include "store/rfc3339.hpp"
#include "store/uuid.hpp"

namespace lexivo::store {
namespace {

using namespace std::chrono;

TEST(Rfc3339, ZeroOffsetAndFractionOnlyWhenNeeded) {
    const sys_seconds base = sys_days{2024y / March / 5} + 14h + 7min + 9s;
    // The fraction grows in groups of three digits, so 120ms gives .120 and not .12. The
    // nine-digit case relies on system_clock ticking in nanoseconds; a microsecond clock would cut
    // it to .123456.
    const std::pair<system_clock::duration, const char*> cases[] = {
        {0ns, "2024-03-05T14:07:09+00:00"},
        {duration_cast<system_clock::duration>(120ms), "2024-03-05T14:07:09.120+00:00"},
        {duration_cast<system_clock::duration>(1ms), "2024-03-05T14:07:09.001+00:00"},
        {duration_cast<system_clock::duration>(123456us), "2024-03-05T14:07:09.123456+00:00"},
        {duration_cast<system_clock::duration>(1us), "2024-03-05T14:07:09.000001+00:00"},
        {duration_cast<system_clock::duration>(123456789ns), "2024-03-05T14:07:09.123456789+00:00"},
    };
    for (const auto& [fraction, expected] : cases)
        EXPECT_EQ(format_rfc3339_utc(system_clock::time_point(base) + fraction), expected);
}

TEST(Uuid, RandomVersion4InCanonicalLowerCase) {
    // The fixed 4 is the version digit, and [89ab] is a digit whose top two bits are the variant,
    // 10.
    const std::regex canonical("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string id = new_uuid_v4();
        EXPECT_TRUE(std::regex_match(id, canonical)) << id;
        seen.insert(id);
    }
    // The set drops duplicates, so one repeated id would leave fewer than 200.
    EXPECT_EQ(seen.size(), 200u);
}

}  // namespace
}  // namespace lexivo::store
