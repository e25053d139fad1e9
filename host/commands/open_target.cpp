/*
 * Turns a requested path into the one to open. Both it and the data folder are made canonical
 * first, so links and ".." are resolved before the containment test. What passes is then answered
 * by its type: a folder or viewable document as itself, the rest as the parent folder.
 */
#include "open_target.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <system_error>

#include "store/error.hpp"

namespace lexivo::commands {
namespace fs = std::filesystem;
namespace {

// Documents a viewer shows; none of them is run by the system's handler.
constexpr std::array<std::string_view, 20> kViewedExtensions = {
    ".pdf", ".png", ".jpg", ".jpeg", ".gif", ".webp", ".bmp", ".tif", ".tiff", ".txt",
    ".csv", ".rtf", ".odt", ".ods", ".odp", ".doc", ".docx", ".xls", ".xlsx", ".eml"};

bool is_viewed_document(const fs::path& file) {
    std::string extension = file.extension().string();
    // Lower case lets "Scan.PDF" match ".pdf"; the unsigned char parameter matters because tolower
    // is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(kViewedExtensions.begin(), kViewedExtensions.end(), extension) != kViewedExtensions.end();
}

bool lies_within(const fs::path& path, const fs::path& folder) {
    // Compares whole path components, not characters: /data/app2 is not within /data/app, while
    // the folder itself is.
    const auto [folder_end, path_at] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return folder_end == folder.end();
}

}  // namespace

fs::path open_target(const fs::path& requested, const fs::path& data_folder) {
    std::error_code error;
    const fs::path real = fs::canonical(requested, error);
    if (error) throw store::StoreError("Cannot open: " + requested.string() + ": " + error.message());
    const fs::path folder = fs::canonical(data_folder, error);
    if (error || !lies_within(real, folder))
        throw store::StoreError("Cannot open: only files and folders of the data folder are opened");
    // If the status cannot be read, neither test below matches and the parent is returned.
    const auto type = fs::status(real, error).type();
    if (type == fs::file_type::directory) return real;
    if (type == fs::file_type::regular && is_viewed_document(real)) return real;
    return real.parent_path();
}

}  // namespace lexivo::commands
