/*
 * Copies an attachment between a stream and two tables: one row in lexivo.blobs with its totals,
 * and numbered rows in lexivo.blob_chunks with its bytes. put_blob claims the id, inserts the
 * pieces from index 0 and fills in the totals last, all inside one in_transaction call. get_blob
 * reads those totals first, then fetches the pieces by index in the same order.
 */
#include "shared/blob_transfer.hpp"

#include <string>
#include <vector>

#include "shared/shared_error.hpp"

namespace lexivo::shared {

bool put_blob(Connection& connection, std::string_view id, std::istream& in, std::string_view author) {
    if (id.empty()) fail(SharedErrorKind::invalid_batch, "identifiant de pièce jointe vide.");
    return connection.in_transaction([&] {
        // A client sending the same id at the same time waits here, then finds it stored.
        const auto claimed = connection.exec(
            "INSERT INTO lexivo.blobs (id, size, chunk_count, author, stored_at) "
            "VALUES ($1, 0, 0, $2, clock_timestamp()) ON CONFLICT (id) DO NOTHING RETURNING id",
            {id, author});
        // No row returned means the id was already there; `in` is left unread.
        if (claimed.rows() == 0) return false;
        std::vector<char> chunk(blob_chunk_bytes);
        std::uint64_t size = 0;
        int index = 0;
        while (in) {
            in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            const auto got = static_cast<std::size_t>(in.gcount());
            // A length that is an exact multiple of the chunk size needs one more read, which gets
            // 0 bytes; stopping here avoids an empty last row. An empty stream stores no piece,
            // with size 0 and count 0.
            if (got == 0) break;
            connection.exec("INSERT INTO lexivo.blob_chunks (blob_id, index, data) VALUES ($1, $2, $3)",
                            {id, std::to_string(index), Param::bytes({chunk.data(), got})});
            size += got;
            ++index;
        }
        // Reaching the end also sets the stream's fail bit, so only bad() tells a read error from
        // a normal finish.
        if (in.bad()) fail(SharedErrorKind::invalid_batch, "la pièce jointe n'a pas pu être lue.");
        connection.exec("UPDATE lexivo.blobs SET size = $2, chunk_count = $3 WHERE id = $1",
                        {id, std::to_string(size), std::to_string(index)});
        return true;
    });
}

std::uint64_t get_blob(Connection& connection, std::string_view id, std::ostream& out) {
    const auto blob = connection.exec("SELECT size, chunk_count FROM lexivo.blobs WHERE id = $1", {id});
    if (blob.rows() == 0) fail(SharedErrorKind::blob_missing, std::string(id));
    const auto chunk_count = blob.integer(0, 1);
    for (std::int64_t index = 0; index < chunk_count; ++index) {
        const auto chunk = connection.exec("SELECT data FROM lexivo.blob_chunks WHERE blob_id = $1 AND index = $2",
                                           {id, std::to_string(index)}, ResultFormat::binary);
        // Earlier pieces are already in `out` when a gap is found, so after this error the caller
        // holds a partial copy.
        if (chunk.rows() != 1) fail(SharedErrorKind::blob_missing, std::string(id));
        const auto data = chunk.value(0, 0);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
    }
    return static_cast<std::uint64_t>(blob.integer(0, 0));
}

}  // namespace lexivo::shared
