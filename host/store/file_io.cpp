/*
 * Wraps POSIX file calls so that their failures surface as std::system_error carrying errno, and
 * interrupted reads and writes are resumed. Reads size their buffer from fstat but go by the byte
 * counts actually returned. The writers write all bytes, sync, then close, and replace_file
 * renames only after that, so no step runs unless the one before it worked. The check_write_fault
 * calls sit just before the step they name, so an exception from one takes the same path as a real
 * failure there.
 */
#include "file_io.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <random>
#include <system_error>

#include "write_faults.hpp"

namespace lexivo::store {
namespace fs = std::filesystem;
namespace {

[[noreturn]] void throw_errno(int code) { throw std::system_error(code, std::generic_category()); }

// Owns one descriptor and closes it on scope exit. A negative value is allowed, so the result of
// open can be wrapped first and tested afterwards.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { if (fd_ >= 0) ::close(fd_); }
    int get() const { return fd_; }
    // Close errors can report a failed delayed write, so they are surfaced.
    void close() {
        const int fd = fd_;
        // Cleared before closing, so the destructor does not close the same number again when this
        // throws; by then it may belong to another file.
        fd_ = -1;
        if (::close(fd) != 0) throw_errno(errno);
    }

private:
    int fd_;
};

// Stays in the target's folder, since a rename is atomic only within one file system.
// "database.json" becomes ".database.json.<number>.tmp"; the leading dot keeps it out of
// list_blobs.
fs::path temporary_sibling(const fs::path& path) {
    std::random_device entropy;
    std::string name = ".";
    name.append(path.filename().string()).append(".").append(std::to_string(entropy())).append(".tmp");
    return path.parent_path() / name;
}

void write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may accept fewer bytes than asked, so the rest is offered again until none is
        // left.
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            throw_errno(errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

}  // namespace

std::string read_file(const fs::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) throw_errno(errno);
    // read straight into a string of the file's size: tens of megabytes are not copied as they grow
    struct stat status{};
    if (::fstat(file.get(), &status) != 0) throw_errno(errno);
    // The extra byte leaves room for the read that reports the end: a 10-byte file gets 11 bytes,
    // one read returns 10 and the next returns 0 without growing the buffer. It also keeps the
    // size above 0, so doubling works for an empty file.
    std::string bytes(static_cast<std::size_t>(std::max<off_t>(status.st_size, 0)) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        if (filled == bytes.size()) bytes.resize(bytes.size() * 2);  // grew since fstat
        const ssize_t count = ::read(file.get(), bytes.data() + filled, bytes.size() - filled);
        if (count < 0) {
            if (errno == EINTR) continue;
            throw_errno(errno);
        }
        if (count == 0) break;
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

std::string read_file_range(const fs::path& path, std::uint64_t offset, std::uint64_t length) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) throw_errno(errno);
    struct stat status{};
    if (::fstat(file.get(), &status) != 0) throw_errno(errno);
    const auto size = static_cast<std::uint64_t>(std::max<off_t>(status.st_size, 0));
    // Must come before the subtraction below, which would wrap around for an offset past the end.
    // With size 100, offset 90 and length 50, min(50, 10) gives 10 bytes.
    if (offset >= size) return {};
    std::string bytes(static_cast<std::size_t>(std::min(length, size - offset)), '\0');
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = ::pread(file.get(), bytes.data() + filled, bytes.size() - filled,
                                      static_cast<off_t>(offset + filled));
        if (count < 0) {
            if (errno == EINTR) continue;
            throw_errno(errno);
        }
        if (count == 0) break;  // cut shorter since fstat
        filled += static_cast<std::size_t>(count);
    }
    bytes.resize(filled);
    return bytes;
}

MappedFile::MappedFile(const fs::path& path) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) throw_errno(errno);
    struct stat status{};
    if (::fstat(file.get(), &status) != 0) throw_errno(errno);
    size_ = static_cast<std::size_t>(std::max<off_t>(status.st_size, 0));
    // data_ stays null, so text() is empty and the destructor has nothing to unmap; mmap refuses a
    // length of 0.
    if (size_ == 0) return;  // nothing to map
    // The mapping stays valid after the descriptor closes at the end of the constructor.
    data_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.get(), 0);
    if (data_ == MAP_FAILED) {
        data_ = nullptr;
        throw_errno(errno);
    }
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
}

void replace_file(const fs::path& path, std::string_view bytes) {
    const fs::path temporary = temporary_sibling(path);
    // O_EXCL refuses a name already taken. The open stands outside the try, so a failure here does
    // not unlink a file that this call did not create.
    FileDescriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (file.get() < 0) throw_errno(errno);
    try {
        check_write_fault("replace-write", path);
        write_all(file.get(), bytes);
        check_write_fault("replace-sync", path);
        // Synced before the rename, so the final name does not come to stand for bytes that are
        // not yet on disk.
        if (::fsync(file.get()) != 0) throw_errno(errno);
        file.close();
        check_write_fault("replace-rename", path);
        if (::rename(temporary.c_str(), path.c_str()) != 0) throw_errno(errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
}

void write_in_pieces(const fs::path& path, const std::function<void(const PieceSink&)>& produce) {
    // Unlike replace_file, this writes under the final name: O_TRUNC discards earlier content at
    // once, and a later failure removes the file rather than restoring it.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.get() < 0) throw_errno(errno);
    try {
        produce([&file](std::string_view piece) { write_all(file.get(), piece); });
        if (::fsync(file.get()) != 0) throw_errno(errno);
        file.close();
    } catch (...) {
        ::unlink(path.c_str());
        throw;
    }
}

void sync_directory(const fs::path& dir) {
    check_write_fault("sync-dir", dir);
    // A folder is opened for reading only to obtain a descriptor that fsync accepts.
    FileDescriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) throw_errno(errno);
    if (::fsync(folder.get()) != 0) throw_errno(errno);
}

void append_durably(const fs::path& path, std::string_view bytes) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (file.get() < 0) throw_errno(errno);
    // The length to return to on failure. One writer at a time is assumed, as cutting back would
    // also drop what another had appended since.
    const off_t before = ::lseek(file.get(), 0, SEEK_END);
    if (before < 0) throw_errno(errno);
    try {
        // When the check throws, half the bytes are really written, so the cut-back below has
        // something to remove: 4 of 9 bytes, for instance. With 0 or 1 byte the half is empty and
        // the check is skipped.
        if (const std::string_view half = bytes.substr(0, bytes.size() / 2); !half.empty()) {
            try {
                check_write_fault("append", path);
            } catch (const std::system_error&) {
                write_all(file.get(), half);  // as a disk filling up mid-write leaves it
                throw;
            }
        }
        write_all(file.get(), bytes);
        check_write_fault("append-sync", path);
        if (::fdatasync(file.get()) != 0) throw_errno(errno);
    } catch (...) {
        // Best effort: a half line would otherwise stay in front of the next append.
        try {
            check_write_fault("truncate", path);
            if (::ftruncate(file.get(), before) == 0) ::fdatasync(file.get());
        } catch (const std::system_error&) {
        }
        throw;
    }
    file.close();
}

void truncate_durably(const fs::path& path, std::uintmax_t size) {
    // No O_CREAT: a missing file is an error here. The size should not exceed the current length,
    // since ftruncate would then extend the file with zero bytes.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.get() < 0) throw_errno(errno);
    check_write_fault("truncate", path);
    if (::ftruncate(file.get(), static_cast<off_t>(size)) != 0) throw_errno(errno);
    if (::fdatasync(file.get()) != 0) throw_errno(errno);
    file.close();
}

}  // namespace lexivo::store
