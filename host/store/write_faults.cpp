/*
 * Matches a step and file name against two line lists, one held in process memory and one loaded
 * from a file, and throws if either names them.
 */
#include "write_faults.hpp"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace lexivo::store {
namespace {

std::string& in_process_faults() {
    static std::string lines;
    return lines;
}

std::string faults_from_environment() {
    // The path is looked up once, on the first call; only the file's contents are read afresh. A
    // file that cannot be opened yields no lines.
    static const char* const file = std::getenv("LEXIVO_TEST_WRITE_FAULTS");
    if (!file) return {};
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool names(std::string_view lines, std::string_view step, std::string_view file_name) {
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        std::string_view line = lines.substr(0, end);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        // For "append" on "a.db", "append:a.db" and "append-sync" both have 11 characters; the
        // colon test rejects the second.
        if (line == step || (line.starts_with(step) && line.size() == step.size() + 1 + file_name.size() &&
                             line[step.size()] == ':' && line.ends_with(file_name)))
            return true;
        // Without the npos case, end + 1 would wrap to 0 and an unterminated last line would loop
        // forever.
        lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    }
    return false;
}

}  // namespace

void check_write_fault(std::string_view step, const std::filesystem::path& file) {
    const std::string file_name = file.filename().string();
    if (names(in_process_faults(), step, file_name) || names(faults_from_environment(), step, file_name))
        throw std::system_error(ENOSPC, std::generic_category());
}

void set_write_faults(std::string lines) { in_process_faults() = std::move(lines); }

}  // namespace lexivo::store
