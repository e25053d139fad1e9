#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace lexivo::store {

// Whole-file reads and writes. Both throw std::system_error carrying errno.
std::string read_file(const std::filesystem::path& path);

// Writes a sibling temporary file, flushes it to disk and renames it over
// `path`, so a crash or a full disk never leaves a truncated file behind;
// the temporary file is removed when anything fails.
void replace_file(const std::filesystem::path& path, std::string_view bytes);

}  // namespace lexivo::store
