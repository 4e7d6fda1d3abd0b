#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A settings store's files read as SQLite would read them, without SQLite: nothing beside the
// store is created, changed or locked, so a look at a store cannot disturb the game using it.

// The store's id: the header's application id, which SqliteStore sets to a random number when it
// makes a store and rewrites with every commit, so that each commit in the write-ahead log
// carries it. 0 for a store made before ids, or bytes too short to be a header.
std::uint32_t StoreIdOf(std::string_view header);

// Why the write-ahead log beside `file` (`<file>-wal`) was not written by that store: its commits
// carry another store's id, or none. Empty when it belongs, holds no commit, or the store has no
// id to check it against.
std::string ForeignLogReason(const std::filesystem::path& file);

// The bytes of the database at `file` as its next opening would see them: a rollback journal
// left by an interrupted write rolled back, then the commits of its write-ahead log applied (a
// log that belongs to another store is left out, and `notes` says so). Empty when the file is
// missing or empty; none, with `problem` set, when the file cannot be read.
std::optional<std::string> ReadStoreImage(const std::filesystem::path& file,
                                          std::vector<std::string>& notes, std::string& problem);

} // namespace engine
