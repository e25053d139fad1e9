#pragma once
// A file carrying the attachments' bytes (the JSON backup, the standalone HTML copy),
// written as a stream. The document sends the file's text with each attachment's bytes
// left out and a marker in their place; the bytes are read from the profile's blob files
// slice by slice and written as base64 where the markers stand. A file holding a gigabyte
// of PDF files is never whole in memory.
#include <filesystem>
#include <string_view>

namespace lexivo::store {

// A marker is `prefix` + blob id + "@@". The prefix is "@@lx-blob:" + a nonce of 16 to 64
// lowercase hexadecimal digits + ":", drawn by the document for one export, so that no
// text of a record can pass for one. Throws StoreError for another prefix, an unsafe id,
// an unclosed marker or a missing blob; the target is then removed.
void write_backup(const std::filesystem::path& target, std::string_view text, std::string_view prefix,
                  const std::filesystem::path& blobs);

}  // namespace lexivo::store
