// Attachments go to the server and back in chunks: a 50 MB file is never held whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "shared/blob_transfer.hpp"
#include "shared/shared_error.hpp"
#include "shared/shared_server.hpp"
#include "test_server.hpp"

namespace lexivo::shared {
namespace {

using testing::fresh_database;
using testing::settings_for;

// The value depends on the position alone, so the sending and the receiving side can each
// calculate it without sharing data. The multiplication is done in 64 bits and the cast keeps bits
// 13 to 20 of the product: position 0 gives 0, position 1 gives 2654435761 >> 13 = 324027, whose
// low byte is 187.
char pattern_byte(std::uint64_t position) {
    return static_cast<char>((position * 2654435761u) >> 13);
}

// Produces `size` pattern bytes without ever holding them.
class PatternSource : public std::streambuf {
public:
    explicit PatternSource(std::uint64_t size) : left_(size) {}

protected:
    // Runs when the reader has used up the buffer. Each call fills at most 64 KiB and makes it the
    // new get area, so 50 MiB takes 800 refills of the same memory.
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        const auto count = std::min<std::uint64_t>(left_, buffer_.size());
        for (std::size_t i = 0; i < count; ++i) buffer_[i] = pattern_byte(position_ + i);
        position_ += count;
        left_ -= count;
        // The first byte is returned but not consumed: the get area starts at it, and the stream
        // moves past it itself.
        setg(buffer_.data(), buffer_.data(), buffer_.data() + count);
        // to_int_type keeps a 0xFF byte distinct from eof, which would end the stream early.
        return traits_type::to_int_type(buffer_[0]);
    }

private:
    std::vector<char> buffer_ = std::vector<char>(64 * 1024);
    std::uint64_t left_;
    std::uint64_t position_ = 0;
};

// Checks what it receives against the pattern, keeping nothing.
class PatternCheck : public std::streambuf {
public:
    std::uint64_t received = 0;
    std::uint64_t mismatches = 0;

protected:
    // `received` doubles as the position of the next expected byte, so the check does not depend
    // on how the data is cut into writes. Returning less than `count` would put the ostream in a
    // failed state.
    std::streamsize xsputn(const char* data, std::streamsize count) override {
        for (std::streamsize i = 0; i < count; ++i) mismatches += data[i] != pattern_byte(received++);
        return count;
    }
    // No put area is ever set, so single characters arrive here and go through the same check.
    // not_eof is needed because returning eof means failure.
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            const char byte = traits_type::to_char_type(c);
            xsputn(&byte, 1);
        }
        return traits_type::not_eof(c);
    }
};

// The process's resident-memory peak since the last reset_peak_memory, in kB.
long peak_memory_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// The current size, not the peak: the baseline from which growth is counted. stol skips the blanks
// after the label and stops before the unit.
long resident_memory_kb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

// On Linux, writing 5 here lowers VmHWM to the current resident size. The temporary stream is
// flushed and closed at the end of the statement, so the reset is done before the function
// returns.
void reset_peak_memory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

TEST(SharedBlobs, AFiftyMegabyteFileTravelsInChunksNeverWhole) {
    constexpr std::uint64_t size = 50ull * 1024 * 1024;
    SharedServer server(settings_for(fresh_database()), "Me Durand");
    auto& connection = server.connection();

    // The reset comes before the baseline, and the peak is read straight after the download, so
    // the growth covers the two transfers and not what earlier tests used.
    reset_peak_memory();
    const long resident_before = resident_memory_kb();
    PatternSource source(size);
    std::istream in(&source);
    ASSERT_TRUE(put_blob(connection, "att-1", in, server.author()));
    PatternCheck check;
    std::ostream out(&check);
    EXPECT_EQ(get_blob(connection, "att-1", out), size);
    const long growth_kb = peak_memory_kb() - resident_before;

    EXPECT_EQ(check.received, size);
    EXPECT_EQ(check.mismatches, 0u);
    const auto chunks = connection.exec("SELECT count(*), max(length(data)) FROM lexivo.blob_chunks WHERE blob_id = 'att-1'");
    // 52,428,800 bytes in 50 chunks makes 1,048,576 bytes each; this figure has to follow if the
    // chunk size changes.
    EXPECT_EQ(chunks.integer(0, 0), 50);
    EXPECT_EQ(chunks.integer(0, 1), static_cast<std::int64_t>(blob_chunk_bytes));
    // A few chunks in flight at most (ours, libpq's buffers), far from the 50 MB of the file.
    EXPECT_LT(growth_kb, 16 * 1024) << "peak grew by " << growth_kb << " kB";
    std::cout << "peak memory growth while moving 50 MB: " << growth_kb << " kB\n";
}

TEST(SharedBlobs, AnIdIsStoredOnceAndAMissingOneIsNamed) {
    SharedServer server(settings_for(fresh_database()), "Me Durand");
    std::istringstream first("premier"), second("second");
    EXPECT_TRUE(put_blob(server.connection(), "att-2", first, server.author()));
    // A second put under a known id answers false and leaves the first content in place, which the
    // read below confirms.
    EXPECT_FALSE(put_blob(server.connection(), "att-2", second, server.author()));
    std::ostringstream back;
    get_blob(server.connection(), "att-2", back);
    EXPECT_EQ(back.str(), "premier");
    try {
        get_blob(server.connection(), "absent", back);
        FAIL() << "found";
    } catch (const SharedError& error) {
        EXPECT_EQ(error.kind(), SharedErrorKind::blob_missing);
        EXPECT_STREQ(error.what(), "Pièce jointe introuvable sur le serveur : « absent ».");
    }
}

}  // namespace
}  // namespace lexivo::shared
