// Figures of the shared server engine against the cluster with-postgres.sh starts:
// median round trip of a one-key commit, median delay from a commit to its notification
// in another connection, and attachment throughput in chunks.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "shared/blob_transfer.hpp"
#include "shared/entry_sync.hpp"
#include "shared/server_change_listener.hpp"
#include "shared/shared_server.hpp"

using namespace lexivo::shared;
using Clock = std::chrono::steady_clock;

namespace {

// Sorts its own copy. With 200 samples it returns index 100, the upper of the two middle values,
// without averaging them. Needs at least one value.
double median_ms(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The five LEXIVO_PG_ variables must be set: getenv gives null for a missing one, which neither
// atoi nor a std::string can take.
ServerSettings settings(const std::string& database) {
    return {.host = std::getenv("LEXIVO_PG_HOST"),
            .port = static_cast<std::uint16_t>(std::atoi(std::getenv("LEXIVO_PG_PORT"))),
            .database = database,
            .user = std::getenv("LEXIVO_PG_USER"),
            .password = std::getenv("LEXIVO_PG_PASSWORD"),
            .transport = Transport::verified_tls,
            .ca_file = std::getenv("LEXIVO_PG_CA_FILE")};
}

}  // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    // Goes through the `postgres` database because `bench` doesn't exist yet. The connection is a
    // temporary, gone at the end of this statement.
    Connection(settings("postgres")).exec("CREATE DATABASE bench");
    SharedServer writer(settings("bench"), "Me Bench");
    // Made before the first commit, as PostgreSQL delivers a notification only to sessions already
    // listening.
    ServerChangeListener listener(settings("bench"));

    std::vector<double> commits, notified;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        // Each run writes a key of its own, so run 3 commits `r:3` and never edits an entry of an
        // earlier run.
        commit_entries(writer.connection(), writer.author(), "bench-" + std::to_string(run),
                       {{"r:" + std::to_string(run), {"{\"obj\":\"Dossier de référence\"}", 0}}});
        commits.push_back(ms_since(start));
        if (!listener.wait_for_change(std::chrono::seconds(10))) {
            std::fprintf(stderr, "no notification\n");
            return 1;
        }
        // Counts from the same start as the commit: a commit of 1.5 ms noticed 0.5 ms later is
        // stored as 2.0 ms here.
        notified.push_back(ms_since(start));
    }
    std::printf("commit of one key, median: %.2f ms (%d runs)\n", median_ms(commits), runs);
    std::printf("commit to notification in another connection, median: %.2f ms, worst: %.2f ms\n",
                median_ms(notified), *std::max_element(notified.begin(), notified.end()));

    // The content is put together before the clock starts, so only the transfer is timed.
    const std::string megabyte(blob_chunk_bytes, 'x');
    std::stringstream file;
    for (int i = 0; i < 64; ++i) file << megabyte;
    auto start = Clock::now();
    put_blob(writer.connection(), "bench-blob", file, writer.author());
    std::printf("attachment of 64 MB sent in %.0f ms\n", ms_since(start));
    std::stringstream back;
    // Restarted so that the time to receive leaves out the sending. The blob read back is the one
    // just put.
    start = Clock::now();
    get_blob(writer.connection(), "bench-blob", back);
    std::printf("attachment of 64 MB received in %.0f ms\n", ms_since(start));
    return 0;
}
