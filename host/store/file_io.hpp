#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace lexivo::store {

// Whole-file reads and writes. Both throw std::system_error carrying errno.
std::string read_file(const std::filesystem::path& path);
// At most `length` bytes from `offset` (fewer at the end of the file, none past it).
std::string read_file_range(const std::filesystem::path& path, std::uint64_t offset, std::uint64_t length);

// A file's bytes mapped read-only, for reading tens of megabytes once without copying them
// into fresh memory first (the page cache's own pages are mapped). To be held only while it
// is read: the store replaces its files by renaming, never by writing them in place.
class MappedFile {
public:
    explicit MappedFile(const std::filesystem::path& path);  // throws std::system_error
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();
    std::string_view text() const { return {static_cast<const char*>(data_), size_}; }

private:
    void* data_ = nullptr;
    std::size_t size_ = 0;
};

// Writes a sibling temporary file, flushes it to disk and renames it over
// `path`, so a crash or a full disk never leaves a truncated file behind;
// the temporary file is removed when anything fails.
void replace_file(const std::filesystem::path& path, std::string_view bytes);

// Writes `path` (created, or emptied when it exists) piece by piece: `produce` is called
// once with a sink taking each piece in order. The data is synced before it returns; when
// anything fails the file is removed, so no half-written file stays behind.
using PieceSink = std::function<void(std::string_view)>;
void write_in_pieces(const std::filesystem::path& path, const std::function<void(const PieceSink&)>& produce);

// Makes the names created, renamed or removed in `dir` durable.
void sync_directory(const std::filesystem::path& dir);

// Appends `bytes` to `path` (created when missing) and syncs the data to disk before
// returning. A failed append is cut back, so the file never keeps half of it.
void append_durably(const std::filesystem::path& path, std::string_view bytes);

// Cuts `path` to `size` bytes and syncs it.
void truncate_durably(const std::filesystem::path& path, std::uintmax_t size);

}  // namespace lexivo::store
