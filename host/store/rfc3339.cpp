/*
 * Turns a system clock time into UTC text: gmtime_r gives the whole seconds, then the shortest
 * exact fraction is added, if there is one.
 */
#include "rfc3339.hpp"

#include <cstdio>
#include <ctime>

namespace lexivo::store {

std::string format_rfc3339_utc(std::chrono::system_clock::time_point when) {
    using namespace std::chrono;
    const auto since_epoch = duration_cast<nanoseconds>(when.time_since_epoch());
    // Rounds down, not toward zero, so nanos stays within 0 to 999,999,999 before 1970 too: -0.5 s
    // becomes second -1 plus 500,000,000 ns.
    const auto seconds_part = floor<seconds>(since_epoch);
    const auto nanos = static_cast<long>((since_epoch - seconds_part).count());

    const std::time_t whole = seconds_part.count();
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char buffer[64];
    int length = std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d",
                               utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour,
                               utc.tm_min, utc.tm_sec);
    std::string text(buffer, static_cast<std::size_t>(length));
    // 120,000,000 prints as .120, and 120,500,000 as .120500.
    if (nanos != 0) {
        if (nanos % 1'000'000 == 0) length = std::snprintf(buffer, sizeof buffer, ".%03ld", nanos / 1'000'000);
        else if (nanos % 1'000 == 0) length = std::snprintf(buffer, sizeof buffer, ".%06ld", nanos / 1'000);
        else length = std::snprintf(buffer, sizeof buffer, ".%09ld", nanos);
        text.append(buffer, static_cast<std::size_t>(length));
    }
    return text + "+00:00";
}

}  // namespace lexivo::store
