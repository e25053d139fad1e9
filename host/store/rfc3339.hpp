#pragma once
#include <chrono>
#include <string>

namespace lexivo::store {

// UTC as "2024-03-05T14:07:09.120+00:00": numeric zero offset, fraction only
// when not zero, in 3, 6 or 9 digits as the value needs.
std::string format_rfc3339_utc(std::chrono::system_clock::time_point when);

}  // namespace lexivo::store
