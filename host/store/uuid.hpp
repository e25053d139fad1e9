#pragma once
#include <string>

namespace lexivo::store {

// Random version-4 UUID, canonical lower-case hyphenated form (36 characters).
std::string new_uuid_v4();

}  // namespace lexivo::store
