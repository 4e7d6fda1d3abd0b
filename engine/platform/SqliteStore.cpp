#include "engine/platform/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/StoreText.h"
#include "engine/platform/StoreFiles.h"

#include <sqlite3.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>
#include <span>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

// `value` has no declared type, so SQLite keeps each value's own kind (INTEGER for ints, REAL
// for floats) and typeof() tells them apart.
constexpr const char* c_CreateTable = "CREATE TABLE settings(key TEXT PRIMARY KEY, value NOT NULL)";

// What table_info shows for exactly that table.
const std::vector<std::string> c_Columns = {"key|TEXT|0|1", "value||1|0"};

// Where a setting that cannot be read, or a schema object the store does not make, is kept for a
// person to look at: the key (or the object's name), the value (or the object's SQL) as it was
// stored, why it was set aside and when.
constexpr const char* c_CreateDamaged =
    "CREATE TABLE IF NOT EXISTS damaged_settings(key, value, reason TEXT NOT NULL, "
    "found TEXT NOT NULL)";
const std::vector<std::string> c_DamagedColumns = {"key||0|0", "value||0|0", "reason|TEXT|1|0",
                                                   "found|TEXT|1|0"};

// The rows the store reads: a text key and an int or a float. Any other row is set aside.
constexpr const char* c_Readable =
    "(typeof(key) = 'text' AND (typeof(value) = 'real' OR (typeof(value) = 'integer' AND "
    "value BETWEEN -2147483648 AND 2147483647)))";
constexpr const char* c_Unreadable =
    "SELECT key, value, CASE WHEN typeof(key) <> 'text' THEN 'its key is not text' WHEN "
    "typeof(value) = 'integer' THEN 'an integer beyond the range of an int' ELSE 'a ' || "
    "typeof(value) || ' value, neither an int nor a float' END AS reason FROM settings "
    "WHERE NOT ";

// The format this game writes in `user_version`; 0 is a store made before the number was set.
constexpr int c_Format = 1;

// How many set-aside keys the log names one by one when opening a store.
constexpr std::size_t c_NamedDamage = 8;

// Files SQLite may keep beside a database; they are moved aside together with it.
constexpr const char* c_Companions[] = {"", "-journal", "-wal", "-shm"};

// One use of a prepared statement: binds the key as text and resets everything on exit, so no
// read stays open and no binding outlives the call.
class Call {
public:
    explicit Call(sqlite3_stmt* statement)
        : m_Statement(statement) {}
    Call(sqlite3_stmt* statement, std::string_view key)
        : m_Statement(statement) {
        // A null data pointer would bind SQL NULL; a key is always text, possibly empty.
        m_Bound = sqlite3_bind_text64(statement, 1, key.data() ? key.data() : "", key.size(),
                                      SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    ~Call() {
        sqlite3_reset(m_Statement);
        sqlite3_clear_bindings(m_Statement);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

    void Bind(int value) {
        if (m_Bound == SQLITE_OK) {
            m_Bound = sqlite3_bind_int(m_Statement, 2, value);
        }
    }
    void Bind(double value) {
        if (m_Bound == SQLITE_OK) {
            m_Bound = sqlite3_bind_double(m_Statement, 2, value);
        }
    }
    // SQLITE_ROW, SQLITE_DONE or an error code; a statement whose binding failed never runs.
    int Step() { return m_Bound == SQLITE_OK ? sqlite3_step(m_Statement) : m_Bound; }

private:
    sqlite3_stmt* m_Statement;
    int m_Bound = SQLITE_OK;
};

// Runs `sql`, collecting each result row as its columns joined by '|'.
int Collect(sqlite3* db, const char* sql, std::vector<std::string>& rows) {
    rows.clear();
    auto append = [](void* out, int count, char** values, char**) {
        std::string row;
        for (int i = 0; i < count; ++i) {
            row += (i > 0 ? "|" : "");
            row += values[i] ? values[i] : "";
        }
        static_cast<std::vector<std::string>*>(out)->push_back(row);
        return 0;
    };
    return sqlite3_exec(db, sql, append, &rows, nullptr);
}

bool NameTaken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

// Whether `file` may be handed to SQLite: missing, empty, unreadable to us, or starting like a
// database. Other files are refused unopened, because opening one would delete its journal files,
// which are meant to be kept with it.
bool MayBeDatabase(const fs::path& file) {
    std::error_code error;
    if (!NameTaken(file) || (fs::is_regular_file(file, error) && fs::file_size(file, error) == 0)) {
        return true;
    }
    char header[16] = {};
    std::ifstream in(file, std::ios::binary);
    // A file this process may not read is left to SQLite, which tells that apart from damage.
    return !in.is_open() ||
           (in.read(header, sizeof header) && std::memcmp(header, "SQLite format 3", 16) == 0);
}

// A random id for a new store, from 1 to 2^31 - 1: the pragma that writes it takes a signed
// 32-bit number and ignores a larger one.
std::uint32_t NewStoreId() {
    std::random_device device;
    std::uint32_t id = 0;
    while (id == 0) {
        id = device() & 0x7fffffffu;
    }
    return id;
}

// A read may wait this long for a writer of another process (only a log being folded back
// holds readers off); a commit never waits, but at the end of a run, up to c_ExitWait.
constexpr std::chrono::milliseconds c_ReadWait{50};
constexpr std::chrono::milliseconds c_ExitWait{2000};
// A store busy for this long is said to be failing; any other failure is said at once.
constexpr std::chrono::seconds c_BusyPatience{2};

bool SameValue(const std::optional<std::variant<int, float>>& a,
               const std::optional<std::variant<int, float>>& b) {
    if (!a || !b || a->index() != b->index()) {
        return !a && !b;
    }
    if (std::holds_alternative<int>(*a)) {
        return std::get<int>(*a) == std::get<int>(*b);
    }
    // Bit for bit: -0 is another value than 0.
    const float x = std::get<float>(*a);
    const float y = std::get<float>(*b);
    return std::memcmp(&x, &y, sizeof x) == 0;
}

bool Busy(int code) {
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Renames `file` and its companions to a free `<file>.damaged-<time>[-n]` name. Returns the new
// name of `file`, or an empty path (with `problem` set) if that could not be done.
fs::path MoveAside(const fs::path& file, std::string& problem,
                   std::span<const char* const> companions = c_Companions) {
    const std::string base = file.string() + ".damaged-" + Timestamp();
    fs::path kept;
    for (int n = 1; n <= 1000 && kept.empty(); ++n) {
        std::string candidate = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = false;
        for (const char* suffix : companions) {
            taken = taken || NameTaken(candidate + suffix);
        }
        if (!taken) {
            kept = candidate;
        }
    }
    if (kept.empty()) {
        problem = "no free name beside it";
        return {};
    }
    for (const char* suffix : companions) {
        const fs::path from = file.string() + suffix;
        std::error_code error;
        if (NameTaken(from)) {
            fs::rename(from, kept.string() + suffix, error);
        }
        if (error) {
            problem = "cannot rename " + from.string() + ": " + error.message();
            return {};
        }
    }
    return kept;
}

} // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& file) {
    return std::unique_ptr<SqliteStore>(new SqliteStore(file));
}

SqliteStore::Inspection SqliteStore::Inspect(const fs::path& file) {
    Inspection inspection;
    if (!NameTaken(file)) {
        return inspection;
    }
    SqliteStore store(file, true);
    const Attempt attempt = store.Connect(true);
    inspection.reason = attempt.reason;
    inspection.notes = store.m_Notes;
    switch (attempt.outcome) {
    case Outcome::Ok:
        inspection.state = Inspection::State::Ok;
        inspection.entries = store.Entries();
        break;
    case Outcome::Empty:
        inspection.state = Inspection::State::Ok;
        break;
    case Outcome::Damaged:
        inspection.state = Inspection::State::Damaged;
        break;
    case Outcome::ReadOnly:
    case Outcome::UnknownFormat:
    case Outcome::Unavailable:
        inspection.state = Inspection::State::Unreadable;
        break;
    }
    return inspection;
}

SqliteStore::SqliteStore(fs::path file, bool)
    : m_File(std::move(file)) {}

SqliteStore::SqliteStore(fs::path file)
    : m_File(std::move(file)) {
    std::error_code error;
    if (m_File.has_parent_path()) {
        fs::create_directories(m_File.parent_path(), error);
    }
    if (error) {
        FallBackToMemory("cannot create its folder: " + error.message(), {});
        return;
    }
    SetAsideForeignLog();
    Attempt attempt = Connect(false);
    if (attempt.outcome == Outcome::Damaged) {
        Disconnect();
        std::string problem;
        const fs::path kept = MoveAside(m_File, problem);
        if (kept.empty()) {
            FallBackToMemory(attempt.reason + "; " + problem, {});
            return;
        }
        Log::Error("settings store " + m_File.string() + " is damaged (" + attempt.reason +
                   "); kept it as " + kept.string() + " and started an empty store");
        attempt = Connect(false);
    }
    if (attempt.outcome == Outcome::Ok) {
        return;
    }
    Disconnect();
    // What the file holds, if it can be read at all, seeds the values of this run.
    std::vector<Row> rows;
    SqliteStore reader(m_File, true);
    if (reader.Connect(true).outcome == Outcome::Ok) {
        rows = reader.Rows();
    }
    FallBackToMemory(attempt.reason, rows);
}

SqliteStore::~SqliteStore() {
    // After a Flush that failed, the run has said so already and waited its moment.
    if (m_Db && !m_FlushFailed && !Commit(c_ExitWait)) {
        Log::Error("settings store " + m_File.string() + ": " + std::to_string(m_Pending.size()) +
                   " settings could not be saved: " + m_SaveProblem);
    }
    // Closing the last connection folds the write-ahead log back into the file and removes it;
    // the file stays in write-ahead mode, so the next open has nothing to switch.
    Disconnect();
}

SqliteStore::Attempt SqliteStore::Connect(bool inspect) {
    if (!MayBeDatabase(m_File)) {
        return {Outcome::Damaged, "it is not a database"};
    }
    if (inspect) {
        // A look reads the files' bytes into memory and opens that copy: SQLite would make
        // -shm (or fail, in a read-only folder) to read a log, and roll a journal back in place.
        std::string problem;
        std::optional<std::string> read = ReadStoreImage(m_File, m_Notes, problem);
        if (!read) {
            return {Outcome::Unavailable, problem};
        }
        std::string& image = *read;
        if (image.size() > 19 && image[18] == 2 && image[19] == 2) {
            image[18] = image[19] = 1; // a copy in memory has no log to keep
        }
        if (sqlite3_open_v2(":memory:", &m_Db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            return Failure("open it");
        }
        auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(image.size() + 1));
        if (bytes == nullptr) {
            return Failure("read it");
        }
        std::memcpy(bytes, image.data(), image.size());
        if (sqlite3_deserialize(m_Db, "main", bytes, static_cast<sqlite3_int64>(image.size()),
                                static_cast<sqlite3_int64>(image.size()),
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) !=
            SQLITE_OK) {
            return Failure("read it");
        }
    } else {
        if (sqlite3_open_v2(m_File.string().c_str(), &m_Db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
            return Failure("open it");
        }
        // Another running copy of the game may hold the file for a moment.
        sqlite3_busy_timeout(m_Db, 2000);
    }
    std::vector<std::string> rows;
    // The full check, not quick_check: only it sees an index that disagrees with its table
    // (a torn last page can do that), and a settings file is small enough for it to be cheap.
    if (Collect(m_Db, "PRAGMA integrity_check", rows) != SQLITE_OK) {
        return Failure("check it");
    }
    if (rows != std::vector<std::string>{"ok"}) {
        return {Outcome::Damaged, "integrity check failed: " + (rows.empty() ? "" : rows.front())};
    }
    // Checked before anything is written, so a foreign database is kept as it was.
    std::vector<SchemaObject> objects;
    if (!ReadSchema(objects)) {
        return Failure("read its schema");
    }
    if (objects.empty() && inspect) {
        return {Outcome::Empty, ""};
    }
    if (objects.empty()) {
        // A new store gets its id before its first commit to a log, so that the file itself
        // always holds the id its log's commits must carry.
        const std::string create = std::string(c_CreateTable) +
                                   "; PRAGMA application_id = " + std::to_string(NewStoreId()) +
                                   ";";
        if (sqlite3_exec(m_Db, create.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
            !ReadSchema(objects)) {
            return Failure("create its table");
        }
    }
    const auto has = [&objects](std::string_view name) {
        return std::any_of(objects.begin(), objects.end(), [name](const SchemaObject& object) {
            return object.type == "table" && object.name == name;
        });
    };
    if (!has("settings")) {
        return {Outcome::Damaged, "it holds no settings table"};
    }
    if (Collect(m_Db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('settings')",
                rows) != SQLITE_OK) {
        return Failure("read its table");
    }
    if (rows != c_Columns) {
        return {Outcome::Damaged, "its settings table has the wrong columns"};
    }
    if (has("damaged_settings") &&
        (Collect(m_Db,
                 "SELECT name, type, \"notnull\", pk FROM pragma_table_info('damaged_settings')",
                 rows) != SQLITE_OK ||
         rows != c_DamagedColumns)) {
        return {Outcome::Damaged, "its damaged_settings table has the wrong columns"};
    }
    if (Collect(m_Db, "PRAGMA user_version", rows) != SQLITE_OK || rows.size() != 1) {
        return Failure("read its format");
    }
    if (rows.front() != "0" && rows.front() != std::to_string(c_Format)) {
        const std::string reason = "it is in format " + rows.front() +
                                   ", which this game does not know; it is left as it is";
        if (!inspect) {
            return {Outcome::UnknownFormat, reason};
        }
        m_Notes.push_back(reason);
    }
    const std::string readable = c_Readable;
    const std::pair<sqlite3_stmt**, std::string> statements[] = {
        {&m_Get,
         "SELECT value, typeof(value) = 'integer' FROM settings WHERE key = ?1 AND " + readable},
        {&m_HasKey, "SELECT 1 FROM settings WHERE key = ?1 AND " + readable},
        // A value the key already holds, of the same kind, changes no row: nothing is written.
        {&m_Set, "INSERT INTO settings(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE "
                 "SET value = excluded.value WHERE value IS NOT excluded.value OR "
                 "typeof(value) <> typeof(excluded.value)"},
        {&m_Delete, "DELETE FROM settings WHERE key = ?1"},
        {&m_DeleteAll, "DELETE FROM settings"},
        {&m_All, "SELECT key, typeof(value) = 'integer', value FROM settings WHERE " + readable +
                     " ORDER BY key"},
    };
    for (const auto& [statement, sql] : statements) {
        if (sqlite3_prepare_v3(m_Db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, statement,
                               nullptr) != SQLITE_OK) {
            return Failure("prepare its statements");
        }
    }
    if (inspect) {
        NoteDamage(objects);
        return {};
    }
    // A write-ahead log: a commit appends to it without a sync, and a kill of the process loses
    // nothing committed (the log is in the operating system's hands); NORMAL syncs only when the
    // log is folded into the file. The mode is kept in the file: only a new file, or one made
    // before, switches (a switch costs several syncs), and asking again changes nothing. Where
    // the log cannot be made (a read-only folder, a file system without shared memory) the
    // rollback journal stays, with every commit synced.
    if (Collect(m_Db, "PRAGMA journal_mode=WAL", rows) != SQLITE_OK ||
        rows != std::vector<std::string>{"wal"}) {
        Collect(m_Db, "PRAGMA synchronous=FULL", rows);
    } else {
        Collect(m_Db, "PRAGMA synchronous=NORMAL", rows);
    }
    if (Collect(m_Db, "PRAGMA application_id", rows) != SQLITE_OK || rows.size() != 1) {
        return Failure("read its id");
    }
    m_StoreId = static_cast<std::uint32_t>(std::stoll(rows.front()));
    if (m_StoreId == 0) {
        m_StoreId = NewStoreId(); // a store made before ids: written with the next commit
    }
    // Proves now, not at the first Set, that the file and its folder (for the journal) can be
    // written; the number marks the file's format and the id ties its log to it. Another
    // process holding the write lock is not waited for: the file can be written once it lets
    // go, and the first commit writes the id then.
    const std::string mark =
        "PRAGMA user_version = " + std::to_string(c_Format) +
        "; PRAGMA application_id = " + std::to_string(static_cast<std::int32_t>(m_StoreId));
    sqlite3_busy_timeout(m_Db, 0);
    if (sqlite3_exec(m_Db, mark.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK &&
        (sqlite3_errcode(m_Db) & 0xff) != SQLITE_BUSY) {
        return {Outcome::ReadOnly, std::string("cannot write it: ") + sqlite3_errmsg(m_Db)};
    }
    sqlite3_busy_timeout(m_Db, static_cast<int>(c_ReadWait.count()));
    return SetAsideDamage(objects);
}

bool SqliteStore::ReadSchema(std::vector<SchemaObject>& objects) const {
    objects.clear();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Db, "SELECT type, name, sql IS NOT NULL FROM sqlite_master", -1,
                           &statement, nullptr) != SQLITE_OK) {
        return false;
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto text = [statement](int column) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
            return std::string(bytes ? bytes : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        };
        objects.push_back({text(0), text(1), sqlite3_column_int(statement, 2) != 0});
    }
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

// What the store does not make and cannot read: triggers, views and indexes of its own (each
// could change or refuse what a write does) and other tables, which it leaves as they are.
std::vector<SqliteStore::SchemaObject>
SqliteStore::Unexpected(const std::vector<SchemaObject>& objects) {
    std::vector<SchemaObject> unexpected;
    for (const SchemaObject& object : objects) {
        const bool ours = object.type == "table" &&
                          (object.name == "settings" || object.name == "damaged_settings");
        // SQLite's own tables and the indexes it makes for a table's keys (no SQL) come with it.
        const bool internal = object.name.starts_with("sqlite_") || !object.hasSql;
        if (!ours && !internal) {
            unexpected.push_back(object);
        }
    }
    return unexpected;
}

std::vector<std::pair<std::string, std::string>> SqliteStore::UnreadableRows() const {
    std::vector<std::pair<std::string, std::string>> found;
    sqlite3_stmt* statement = nullptr;
    const std::string sql = "SELECT quote(key) || ' = ' || quote(value), reason FROM (" +
                            std::string(c_Unreadable) + c_Readable + ")";
    if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* row = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const auto* why = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            found.emplace_back(
                EscapedText(std::string_view(
                    row ? row : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)))),
                why ? why : "");
        }
    }
    sqlite3_finalize(statement);
    return found;
}

void SqliteStore::NoteDamage(const std::vector<SchemaObject>& objects) {
    for (const auto& [row, reason] : UnreadableRows()) {
        m_Notes.push_back("the setting " + row + " cannot be read (" + reason +
                          "): the game sets it aside");
    }
    for (const SchemaObject& object : Unexpected(objects)) {
        m_Notes.push_back("it holds a " + object.type + " \"" + EscapedText(object.name) +
                          "\" of its own" +
                          (object.type == "table" ? ", which the game leaves as it is"
                                                  : ", which the game sets aside"));
    }
}

SqliteStore::Attempt SqliteStore::SetAsideDamage(const std::vector<SchemaObject>& objects) {
    const auto unreadable = UnreadableRows();
    std::vector<SchemaObject> dropped;
    for (const SchemaObject& object : Unexpected(objects)) {
        if (object.type == "table") {
            Log::Warning("settings store " + m_File.string() + " holds a table \"" +
                         EscapedText(object.name) + "\" the game does not use; left as it is");
        } else {
            dropped.push_back(object);
        }
    }
    if (unreadable.empty() && dropped.empty()) {
        return {};
    }
    // One commit: the damaged rows and objects are kept and gone together, or not at all.
    std::string sql = std::string("BEGIN IMMEDIATE; ") + c_CreateDamaged +
                      "; INSERT INTO damaged_settings SELECT *, datetime('now') FROM (" +
                      c_Unreadable + c_Readable + "); DELETE FROM settings WHERE NOT " +
                      c_Readable + ";";
    for (const SchemaObject& object : dropped) {
        char* quoted = sqlite3_mprintf(
            "INSERT INTO damaged_settings SELECT name, sql, 'an unexpected %q', "
            "datetime('now') FROM sqlite_master WHERE type = %Q AND name = %Q; DROP %s \"%w\";",
            object.type.c_str(), object.type.c_str(), object.name.c_str(), object.type.c_str(),
            object.name.c_str());
        sql += quoted ? quoted : "";
        sqlite3_free(quoted);
    }
    sql += " PRAGMA application_id = " + std::to_string(static_cast<std::int32_t>(m_StoreId)) +
           "; COMMIT";
    if (sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        const Attempt failed = Failure("set aside its damaged settings");
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    const std::string where = "settings store " + m_File.string() + ": ";
    for (std::size_t i = 0; i < unreadable.size() && i < c_NamedDamage; ++i) {
        Log::Error(where + "the setting " + unreadable[i].first + " cannot be read (" +
                   unreadable[i].second + "); kept it in damaged_settings, it reads as missing");
    }
    if (unreadable.size() > c_NamedDamage) {
        Log::Error(where + std::to_string(unreadable.size() - c_NamedDamage) +
                   " more settings could not be read and were kept in damaged_settings");
    }
    for (const SchemaObject& object : dropped) {
        Log::Error(where + "an unexpected " + object.type + " \"" + EscapedText(object.name) +
                   "\"; kept its SQL in damaged_settings and dropped it");
    }
    return {};
}

SqliteStore::Attempt SqliteStore::Failure(std::string_view action) const {
    const int code = m_Db ? sqlite3_errcode(m_Db) & 0xff : SQLITE_NOMEM;
    std::string reason = "cannot " + std::string(action) + ": " +
                         (m_Db ? sqlite3_errmsg(m_Db) : sqlite3_errstr(SQLITE_NOMEM));
    // Only a file that is there and is not a usable store is moved aside: not a database, a
    // corrupt one, or one in a format or with a schema this SQLite cannot read (a plain error
    // from the fixed statements above can only come from the file; a folder or other non-file
    // never gets this far). A busy or locked file, a read-only one, one that cannot be opened, a
    // full or failing disk, missing permissions or memory are not the file's fault and leave it
    // where it is.
    const bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT ||
                         code == SQLITE_ERROR;
    return {damaged ? Outcome::Damaged : Outcome::Unavailable, std::move(reason)};
}

void SqliteStore::SetAsideForeignLog() {
    const std::string foreign = ForeignLogReason(m_File);
    if (foreign.empty()) {
        return;
    }
    // Its -shm indexes that log only; SQLite makes a fresh one.
    constexpr const char* c_Log[] = {"-wal", "-shm"};
    std::string problem;
    const fs::path kept = MoveAside(m_File, problem, c_Log);
    if (kept.empty()) {
        Log::Error("settings store " + m_File.string() + ": its write-ahead log is not its own (" +
                   foreign + ") and cannot be set aside: " + problem);
        return;
    }
    Log::Error("settings store " + m_File.string() + ": its write-ahead log is not its own (" +
               foreign + "); kept it as " + kept.string() + "-wal and read the store without it");
}

void SqliteStore::Disconnect() {
    for (sqlite3_stmt** statement : {&m_Get, &m_HasKey, &m_Set, &m_Delete, &m_DeleteAll, &m_All}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    sqlite3_close(m_Db);
    m_Db = nullptr;
}

void SqliteStore::FallBackToMemory(std::string_view reason, const std::vector<Row>& rows) {
    m_MemoryReason = std::string(reason);
    Log::Error("settings store " + m_File.string() + " cannot be used (" + std::string(reason) +
               "); settings are kept in memory for this run and will not be saved");
    m_Memory = std::make_unique<MemoryStore>();
    for (const auto& [key, value] : rows) {
        if (std::holds_alternative<int>(value)) {
            m_Memory->SetInt(key, std::get<int>(value));
        } else {
            m_Memory->SetFloat(key, std::get<float>(value));
        }
    }
}

std::vector<SqliteStore::Row> SqliteStore::Rows() const {
    std::vector<Row> rows;
    Call call(m_All);
    int result = SQLITE_ROW;
    while ((result = call.Step()) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_All, 0));
        std::string key(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(m_All, 0)));
        if (sqlite3_column_int(m_All, 1) != 0) {
            rows.emplace_back(std::move(key), sqlite3_column_int(m_All, 2));
        } else {
            rows.emplace_back(std::move(key), static_cast<float>(sqlite3_column_double(m_All, 2)));
        }
    }
    if (result != SQLITE_DONE) {
        LogFailure("read", "every key");
    }
    return rows;
}

void SqliteStore::LogFailure(std::string_view action, std::string_view key) const {
    Log::Error("settings store " + m_File.string() + ": cannot " + std::string(action) + " \"" +
               std::string(key) + "\": " + sqlite3_errmsg(m_Db));
}

const std::optional<SqliteStore::Value>* SqliteStore::Held(std::string_view key) const {
    static const std::optional<Value> c_Wiped;
    const auto held = m_Pending.find(key);
    if (held != m_Pending.end()) {
        return &held->second;
    }
    return m_PendingWipe ? &c_Wiped : nullptr;
}

// The value `key` holds now, held or committed, as it was written.
std::optional<SqliteStore::Value> SqliteStore::Current(std::string_view key) const {
    if (const std::optional<Value>* held = Held(key)) {
        return *held;
    }
    const auto value = Get(key);
    if (!value) {
        return std::nullopt;
    }
    if (const int* number = std::get_if<int>(&*value)) {
        return *number;
    }
    return static_cast<float>(std::get<double>(*value));
}

std::optional<std::variant<int, double>> SqliteStore::Get(std::string_view key) const {
    Call call(m_Get, key);
    const int result = call.Step();
    if (result == SQLITE_ROW) {
        if (sqlite3_column_int(m_Get, 1) != 0) {
            return sqlite3_column_int(m_Get, 0);
        }
        return sqlite3_column_double(m_Get, 0);
    }
    if (result != SQLITE_DONE) {
        LogFailure("read", key);
    }
    return std::nullopt;
}

int SqliteStore::GetInt(std::string_view key, int fallback) const {
    if (m_Memory) {
        return m_Memory->GetInt(key, fallback);
    }
    if (const std::optional<Value>* held = Held(key)) {
        if (!*held) {
            return fallback;
        }
        if (const int* number = std::get_if<int>(&**held)) {
            return *number;
        }
        return m_Kinds.AsInt(key, std::get<float>(**held)).value_or(fallback);
    }
    const auto value = Get(key);
    if (!value) {
        return fallback;
    }
    if (const int* held = std::get_if<int>(&*value)) {
        return *held;
    }
    return m_Kinds.AsInt(key, std::get<double>(*value)).value_or(fallback);
}

float SqliteStore::GetFloat(std::string_view key, float fallback) const {
    if (m_Memory) {
        return m_Memory->GetFloat(key, fallback);
    }
    if (const std::optional<Value>* held = Held(key)) {
        if (!*held) {
            return fallback;
        }
        if (const float* number = std::get_if<float>(&**held)) {
            return *number;
        }
        return m_Kinds.AsFloat(key, std::get<int>(**held)).value_or(fallback);
    }
    const auto value = Get(key);
    if (!value) {
        return fallback;
    }
    if (const double* held = std::get_if<double>(&*value)) {
        return static_cast<float>(*held);
    }
    return m_Kinds.AsFloat(key, std::get<int>(*value)).value_or(fallback);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    if (m_Memory) {
        m_MemoryWritten = true;
        m_Memory->SetInt(key, value);
        return;
    }
    Hold(key, value);
}

void SqliteStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) {
        Log::Error("settings store " + m_File.string() + ": cannot save \"" + std::string(key) +
                   "\": the value is not a number");
        return;
    }
    if (m_Memory) {
        m_MemoryWritten = true;
        m_Memory->SetFloat(key, value);
        return;
    }
    Hold(key, value);
}

void SqliteStore::Hold(std::string_view key, std::optional<Value> value) {
    if (SameValue(Current(key), value)) {
        return;
    }
    m_Pending.insert_or_assign(std::string(key), std::move(value));
    // While commits fail, Retry tries again at its pace rather than every write.
    if (m_BatchDepth == 0 && m_SaveProblem.empty()) {
        Commit(std::chrono::milliseconds(0));
    }
}

bool SqliteStore::Commit(std::chrono::milliseconds wait) {
    if (m_Pending.empty() && !m_PendingWipe) {
        return true;
    }
    sqlite3_busy_timeout(m_Db, static_cast<int>(wait.count()));
    // IMMEDIATE takes the write lock first, so that a busy store fails before any work.
    bool ok = sqlite3_exec(m_Db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (ok && m_PendingWipe) {
        ok = Call(m_DeleteAll).Step() == SQLITE_DONE;
    }
    for (auto held = m_Pending.begin(); ok && held != m_Pending.end(); ++held) {
        const auto& [key, value] = *held;
        if (!value) {
            ok = Call(m_Delete, key).Step() == SQLITE_DONE;
            continue;
        }
        Call call(m_Set, key);
        if (const int* number = std::get_if<int>(&*value)) {
            call.Bind(*number);
        } else {
            call.Bind(static_cast<double>(std::get<float>(*value)));
        }
        ok = call.Step() == SQLITE_DONE;
    }
    // A commit also rewrites the header's store id, so that every commit in the log carries it
    // and a log from another store is told apart (StoreFiles.h).
    const std::string id =
        "PRAGMA application_id = " + std::to_string(static_cast<std::int32_t>(m_StoreId));
    ok = ok && sqlite3_exec(m_Db, id.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    ok = ok && sqlite3_exec(m_Db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    const int code = sqlite3_extended_errcode(m_Db) & 0xff;
    std::string problem = ok ? "" : sqlite3_errmsg(m_Db);
    if (!sqlite3_get_autocommit(m_Db)) {
        sqlite3_exec(m_Db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_busy_timeout(m_Db, static_cast<int>(c_ReadWait.count()));
    if (!ok) {
        NoteFailure(code, std::move(problem));
        return false;
    }
    m_Pending.clear();
    m_PendingWipe = false;
    if (!m_SaveProblem.empty() && m_ToldFailure) {
        Log::Info("settings store " + m_File.string() + " saves again; nothing was lost");
    }
    m_SaveProblem.clear();
    m_FailureLasts = false;
    return true;
}

void SqliteStore::NoteFailure(int code, std::string problem) {
    const auto now = std::chrono::steady_clock::now();
    if (m_SaveProblem.empty()) {
        m_FailingSince = now;
    }
    m_SaveProblem = std::move(problem);
    m_NextRetry = now + c_RetryInterval;
    // A lock held a moment (another program's write) is nothing to tell; a lasting one, a full
    // or failing disk are, once a run.
    m_FailureLasts = !Busy(code) || now - m_FailingSince >= c_BusyPatience;
    if (!m_ToldFailure && m_FailureLasts) {
        m_ToldFailure = true;
        Log::Warning("settings store " + m_File.string() + " cannot save for now (" +
                     m_SaveProblem +
                     "); progress is kept in memory and saved as soon as the store allows");
    }
}

void SqliteStore::Retry() {
    if (!m_Memory && m_BatchDepth == 0 && !m_SaveProblem.empty() &&
        std::chrono::steady_clock::now() >= m_NextRetry) {
        Commit(std::chrono::milliseconds(0));
    }
}

bool SqliteStore::Flush() {
    if (m_Memory) {
        return !m_MemoryWritten;
    }
    m_FlushFailed = m_BatchDepth == 0 && !Commit(c_ExitWait);
    return !m_FlushFailed;
}

std::string SqliteStore::UnsavedReason() const {
    if (m_Memory) {
        return m_MemoryWritten ? m_MemoryReason : "";
    }
    return m_SaveProblem;
}

std::string SqliteStore::SavingTrouble() const {
    if (m_Memory) {
        return m_MemoryWritten ? m_MemoryReason + "; what this run changes is lost when it ends"
                               : "";
    }
    return m_FailureLasts ? m_SaveProblem + "; it is kept while the game runs, and saved as soon "
                                            "as the store allows"
                          : "";
}

void SqliteStore::BeginBatch() {
    ++m_BatchDepth;
}

void SqliteStore::EndBatch() {
    assert(m_BatchDepth > 0 && "EndBatch without BeginBatch: use StoreBatch");
    if (--m_BatchDepth == 0 && m_SaveProblem.empty() && !m_Memory) {
        Commit(std::chrono::milliseconds(0));
    }
}

bool SqliteStore::HasKey(std::string_view key) const {
    if (m_Memory) {
        return m_Memory->HasKey(key);
    }
    if (const std::optional<Value>* held = Held(key)) {
        return held->has_value();
    }
    Call call(m_HasKey, key);
    const int result = call.Step();
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        LogFailure("read", key);
    }
    return result == SQLITE_ROW;
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (m_Memory) {
        m_MemoryWritten = true;
        m_Memory->DeleteKey(key);
        return;
    }
    Hold(key, std::nullopt);
}

void SqliteStore::DeleteAll() {
    if (m_Memory) {
        m_MemoryWritten = true;
        m_Memory->DeleteAll();
        return;
    }
    m_Pending.clear();
    m_PendingWipe = true;
    if (m_BatchDepth == 0 && m_SaveProblem.empty()) {
        Commit(std::chrono::milliseconds(0));
    }
}

std::vector<std::pair<std::string, std::string>> SqliteStore::Entries() const {
    if (m_Memory) {
        return m_Memory->Entries();
    }
    std::map<std::string, Value> values;
    if (!m_PendingWipe) {
        for (auto& [key, value] : Rows()) {
            values.insert_or_assign(std::move(key), value);
        }
    }
    for (const auto& [key, value] : m_Pending) {
        if (value) {
            values.insert_or_assign(key, *value);
        } else {
            values.erase(key);
        }
    }
    std::vector<std::pair<std::string, std::string>> entries;
    for (auto& [key, value] : values) {
        entries.emplace_back(key, std::visit([](auto v) { return StoreValueText(v); }, value));
    }
    return entries;
}

} // namespace engine
