#pragma once

#include "engine/core/SettingsStore.h"
#include "engine/core/StoreText.h"
#include "engine/platform/PlatformStore.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class MemoryStore;

// The desktop settings store: one SQLite file with a single `settings` table.
//
// Opening never fails and never throws. A file that cannot be opened, is not a database, fails
// its integrity check or has no usable settings table is renamed to
// `<file>.damaged-<YYYYMMDD-HHMMSS>` (with `-2`, `-3`... if taken; its -journal/-wal/-shm files
// follow it) and the store starts empty. Damage inside a sound file is set aside piece by piece,
// the rest kept: a setting that is not an int or a float (text, a blob, an integer beyond an int)
// and every trigger, view or index the store did not make go to its `damaged_settings` table
// (key or name, value or SQL, reason, time) with one error each; another table is left alone
// with a warning. A write-ahead log whose commits do not carry the file's store id (StoreFiles.h)
// is renamed aside unreplayed. A file of a format this game does not know (`user_version` other
// than 0 or 1) is left as it is and read into memory. If no file can be written at all, values
// live in memory for the run (seeded with whatever a read-only file held). Each of these writes
// one error to the engine log. A merely locked, busy or read-only file is never taken for a
// damaged one.
//
// Every Set and Delete is committed before it returns, or with its batch (StoreBatch); a Set of
// the value already held writes nothing. A commit never waits: when another process holds the
// write lock, or the disk is full or failing, the writes are held in memory (reads answer them)
// and committed, all together, by a later Retry; the first failure that lasts is logged once,
// and the end of the failure once. Flush, at the end of a run, waits a moment for the lock.
// The file is in write-ahead mode for its whole life (set when it is made, never switched back):
// while open, the store keeps a write-ahead log (`<file>-wal`, `-shm`) and a commit is not
// synced: a crash or kill of the game loses nothing committed, but a power cut or an
// operating-system crash may lose the writes made since the log was last synced into the file
// (at most the last thousand pages or so), never the file's consistency. Closing the store folds
// the log back, so that a closed store is one self-contained file.
class SqliteStore final : public SettingsStore {
public:
    // What a look at a store file found; nothing is created, moved or written to find it.
    using Inspection = StoreInspection;

    // Opens the store at `file`, creating the file and its folder if missing. Never null.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file);
    // Reads the store at `file` read-only, with the checks Open makes, and changes nothing.
    static Inspection Inspect(const std::filesystem::path& file);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetInt(std::string_view key, int value) override;
    // A NaN cannot be stored in SQLite: it is refused with an error and the old value kept.
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, std::string>> Entries() const override;
    // One transaction from the first open to the last close; a batch that cannot begin leaves
    // each write its own commit, and one that cannot commit is rolled back, with an error each.
    void BeginBatch() override;
    void EndBatch() override;
    void Retry() override;
    bool Flush() override;
    std::string UnsavedReason() const override;
    std::string SavingTrouble() const override;

    // How long a failed commit waits before Retry tries it again.
    static constexpr std::chrono::milliseconds c_RetryInterval{250};

    // The file this store was opened with.
    const std::filesystem::path& File() const { return m_File; }
    // True when no file could be used, so values last only for this run.
    bool InMemory() const { return m_Memory != nullptr; }

private:
    enum class Outcome { Ok, Empty, Damaged, ReadOnly, UnknownFormat, Unavailable };
    struct Attempt {
        Outcome outcome = Outcome::Ok;
        std::string reason;
    };
    using Value = std::variant<int, float>;
    using Row = std::pair<std::string, Value>;
    struct SchemaObject {
        std::string type; // table, index, trigger or view
        std::string name;
        bool hasSql = false; // false for the indexes SQLite makes for a table's keys
    };

    explicit SqliteStore(std::filesystem::path file);
    // A store not yet connected, for Inspect: no folder made, nothing opened.
    SqliteStore(std::filesystem::path file, bool unopened);
    // Opens and checks the file; `inspect` opens it read-only and writes nothing.
    Attempt Connect(bool inspect);
    Attempt Failure(std::string_view action) const;
    bool ReadSchema(std::vector<SchemaObject>& objects) const;
    static std::vector<SchemaObject> Unexpected(const std::vector<SchemaObject>& objects);
    // Each row the store cannot read, as `key = value` in SQL's notation, with the reason.
    std::vector<std::pair<std::string, std::string>> UnreadableRows() const;
    // Moves what cannot be read into damaged_settings, in one commit, logging each.
    Attempt SetAsideDamage(const std::vector<SchemaObject>& objects);
    // What SetAsideDamage would do, as notes of an inspection.
    void NoteDamage(const std::vector<SchemaObject>& objects);
    // Moves a write-ahead log written by another store aside before SQLite replays it.
    void SetAsideForeignLog();
    std::optional<std::variant<int, double>> Get(std::string_view key) const;
    void Disconnect();
    void FallBackToMemory(std::string_view reason, const std::vector<Row>& rows);
    std::vector<Row> Rows() const;
    void LogFailure(std::string_view action, std::string_view key) const;
    // The held write of `key` (empty for a deleted key), or null when none is held.
    const std::optional<Value>* Held(std::string_view key) const;
    std::optional<Value> Current(std::string_view key) const;
    void Hold(std::string_view key, std::optional<Value> value);
    // Commits every held write in one transaction, waiting up to `wait` for the write lock.
    bool Commit(std::chrono::milliseconds wait);
    void NoteFailure(int code, std::string problem);

    std::filesystem::path m_File;
    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Get = nullptr;
    sqlite3_stmt* m_HasKey = nullptr;
    sqlite3_stmt* m_Set = nullptr;
    sqlite3_stmt* m_Delete = nullptr;
    sqlite3_stmt* m_DeleteAll = nullptr;
    sqlite3_stmt* m_All = nullptr;
    std::unique_ptr<MemoryStore> m_Memory;
    StoreKinds m_Kinds;
    std::vector<std::string> m_Notes; // what an inspection found that the game would mend
    std::uint32_t m_StoreId = 0;
    int m_BatchDepth = 0;
    // Written but not yet committed: a value, or none for a deleted key; and a DeleteAll.
    std::map<std::string, std::optional<Value>, std::less<>> m_Pending;
    bool m_PendingWipe = false;
    std::string m_SaveProblem; // why the last commit failed; empty while commits succeed
    std::chrono::steady_clock::time_point m_FailingSince;
    std::chrono::steady_clock::time_point m_NextRetry;
    bool m_ToldFailure = false;   // the log was told, once a run
    bool m_FailureLasts = false;  // the failure is worth telling: not a lock held a moment
    bool m_FlushFailed = false;   // the last Flush left writes unsaved
    std::string m_MemoryReason;   // why values live in memory only
    bool m_MemoryWritten = false; // a write was made that no file will keep
};

} // namespace engine
