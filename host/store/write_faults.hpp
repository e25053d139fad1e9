#pragma once
// Test-only failures of the store's disk writes, so the tests can make each step of a save
// fail as a full disk would. Inert unless a test sets them: in-process with
// set_write_faults, or for a whole program with LEXIVO_TEST_WRITE_FAULTS naming a file whose
// lines name the steps to fail (read at each step, so a test can add and remove them).
#include <filesystem>
#include <string>
#include <string_view>

namespace lexivo::store {

// Steps: "append" (half the bytes are written first), "append-sync", "replace-write",
// "replace-sync", "replace-rename", "sync-dir", "truncate". A line "<step>" fails the step
// for every file, "<step>:<file name>" for that file only.
// Throws std::system_error(ENOSPC) when `step` on `file` is set to fail.
void check_write_fault(std::string_view step, const std::filesystem::path& file);

// The lines as above; empty for none.
void set_write_faults(std::string lines);

}  // namespace lexivo::store
