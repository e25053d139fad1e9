#pragma once
// What open_in_explorer may hand to the system: only what lies in the data folder, and
// never a file the system could run.
#include <filesystem>

namespace lexivo::commands {

// The place to open for `requested`: the file itself when it is a document of a kind the
// system shows in a viewer (PDF, images, office and text files), else the folder holding it;
// a folder as it is. Symbolic links are followed before anything is decided. Throws
// StoreError when `requested` does not exist or lies outside `data_folder`.
std::filesystem::path open_target(const std::filesystem::path& requested, const std::filesystem::path& data_folder);

}  // namespace lexivo::commands
