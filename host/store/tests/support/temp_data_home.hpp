#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace lexivo::testing {

// A fresh empty directory exported as XDG_DATA_HOME for one test; the previous
// value comes back and the directory is removed afterwards.
class TempDataHome {
public:
    TempDataHome();
    TempDataHome(const TempDataHome&) = delete;
    TempDataHome& operator=(const TempDataHome&) = delete;
    ~TempDataHome();

    const std::filesystem::path& root() const { return root_; }
    // root / app_id: where the store keeps everything for that application.
    std::filesystem::path data_dir(const std::string& app_id) const { return root_ / app_id; }

private:
    std::filesystem::path root_;
    std::optional<std::string> previous_;
};

// Every file and folder under `dir`, as relative generic paths, sorted.
std::string tree_listing(const std::filesystem::path& dir);

std::string read_text(const std::filesystem::path& file);
void write_text(const std::filesystem::path& file, const std::string& text);

}  // namespace lexivo::testing
