/*
 * Gives a test its own data root by pointing XDG_DATA_HOME at a new temporary directory, with
 * helpers to fill and list it. The variable belongs to the whole process, so nested instances must
 * be destroyed in reverse order of creation.
 */
#include "temp_data_home.hpp"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace lexivo::testing {
namespace fs = std::filesystem;

TempDataHome::TempDataHome() {
    std::string pattern = (fs::temp_directory_path() / "lexivo-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so `pattern` holds the real path only once it has
    // succeeded.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    if (const char* old = std::getenv("XDG_DATA_HOME")) previous_ = old;
    ::setenv("XDG_DATA_HOME", root_.c_str(), 1);
}

TempDataHome::~TempDataHome() {
    if (previous_) ::setenv("XDG_DATA_HOME", previous_->c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

std::string tree_listing(const fs::path& dir) {
    std::set<std::string> names;
    std::error_code error;
    // With error codes nothing throws here: a missing `dir` gives an empty listing, and an error
    // midway ends the walk.
    for (fs::recursive_directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        names.insert(it->path().lexically_relative(dir).generic_string());
    std::string listing;
    for (const auto& name : names) listing += name + "\n";
    return listing;
}

std::string read_text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_text(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace lexivo::testing
