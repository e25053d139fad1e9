/*
 * Streams a text to a file, putting in place of each marker the base64 of the blob it names. The
 * prefix is checked before the target is opened; the text is then walked once, left to right, and
 * plain stretches and encoded slices go to one sink in output order. A StoreError thrown midway
 * leaves through write_in_pieces, which removes the target.
 */
#include "backup_file.hpp"

#include <fstream>
#include <regex>
#include <string>

#include "base64.hpp"
#include "blob_store.hpp"
#include "error.hpp"
#include "file_io.hpp"

namespace lexivo::store {
namespace {

constexpr std::string_view kMarkerEnd = "@@";
// A multiple of 3, so each slice encodes to base64 without padding inside the text.
constexpr std::size_t kSliceBytes = 3 * 1024 * 1024;

void require_marker_prefix(std::string_view prefix) {
    static const std::regex shape("@@lx-blob:[0-9a-f]{16,64}:");
    if (!std::regex_match(prefix.begin(), prefix.end(), shape)) throw StoreError("Invalid backup marker");
}

void write_blob_base64(const std::filesystem::path& file, std::string_view id, const PieceSink& sink) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw StoreError("Blob not found: " + std::string(id));
    std::string slice(kSliceBytes, '\0');
    while (in) {
        in.read(slice.data(), static_cast<std::streamsize>(slice.size()));
        // The last read usually comes up short and puts the stream in a failed state, which ends
        // the loop, so gcount tells how much of the slice is fresh; an empty blob writes nothing.
        const auto count = static_cast<std::size_t>(in.gcount());
        if (count) sink(encode_base64(std::string_view(slice).substr(0, count)));
    }
    if (in.bad()) throw StoreError("Cannot read blob: " + std::string(id));
}

}  // namespace

void write_backup(const std::filesystem::path& target, std::string_view text, std::string_view prefix,
                  const std::filesystem::path& blobs) {
    require_marker_prefix(prefix);
    write_in_pieces(target, [&](const PieceSink& sink) {
        std::size_t from = 0;
        for (std::size_t at = text.find(prefix); at != std::string_view::npos; at = text.find(prefix, from)) {
            sink(text.substr(from, at - from));
            const std::size_t id_start = at + prefix.size();
            const std::size_t id_end = text.find(kMarkerEnd, id_start);
            if (id_end == std::string_view::npos) throw StoreError("Invalid backup marker");
            const std::string_view id = text.substr(id_start, id_end - id_start);
            // The id becomes a path component in the next step, so it is checked first.
            require_blob_id(id);
            write_blob_base64(blobs / std::string(id), id, sink);
            from = id_end + kMarkerEnd.size();
        }
        sink(text.substr(from));
    });
}

}  // namespace lexivo::store
