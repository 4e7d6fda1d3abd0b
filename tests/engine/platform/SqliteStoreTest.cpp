/*
 * Checks settings stores through their public calls and, for the SQLite one, through the files it
 * leaves on disk. A typed suite runs one contract over the memory, SQLite and text stores; the
 * other tests prepare a SQLite store in a scratch folder, then edit, cut, lock or block it or kill
 * its writer, and reopen or inspect it. They judge the result by entries, file names, raw bytes
 * and log counts. The engine log is shared by the whole process, so tests clear it between
 * preparing a file and the step they measure. A forked child takes the kills, the file size limit
 * and the lowered privileges, which would otherwise hit the test process itself.
 */
#include "engine/platform/SqliteStore.h"

#include "engine/core/Log.h"
#include "engine/core/MemoryStore.h"
#include "engine/core/TextKeyValueStore.h"
#include "support/MapKeyValueBackend.h"
#include "support/ScratchFolder.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::MemoryStore;
using engine::SettingsStore;
using engine::SqliteStore;
using engine::StoreBatch;

using EntryList = std::vector<std::pair<std::string, std::string>>;

// Reads in binary mode so that NUL bytes and line ends come through unchanged. A file that cannot
// be opened gives an empty string, so tests that care whether a file exists look at its name as
// well.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Replaces the whole file. The stream is a temporary, closed at the end of the statement, so the
// bytes can be read by the next one. The parent folder must exist already.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
}

// Directory iteration has no fixed order, and tests pick names by index, so the sort matters:
// "settings.sqlite" comes before "settings.sqlite.damaged-..." because it is a prefix of it, which
// puts the store at 0 and the kept file at 1.
std::vector<std::string> Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// Counts the errors logged since the last Log::Clear, in this process only: after a fork the child
// adds to its own copy of the log.
std::size_t Errors() {
    return Log::Count(LogLevel::Error, "");
}

// Lets a test compare floats by representation. 0.0f == -0.0f holds, but their bits differ
// (0x00000000 and 0x80000000), so a lost sign shows up.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// Runs `body` in a forked child and fails here if a check failed there or the child died.
// With `unprivileged`, a child running as root first becomes nobody so that file permissions
// apply to it; the test is skipped where that is not allowed.
void RunInChild(const fs::path& dir, bool unprivileged, const std::function<void()>& body) {
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (unprivileged && geteuid() == 0) {
            const uid_t nobody = 65534;
            // The order matters: chown, setgroups and setgid need root, so setuid comes last. The
            // folder changes owner first because the child must still be able to create files in
            // it as the new user.
            if (chown(dir.c_str(), nobody, nobody) != 0 || setgroups(0, nullptr) != 0 ||
                setgid(nobody) != 0 || setuid(nobody) != 0) {
                // Keeps this outcome apart from 0 and 1, the exit codes for passed and failed
                // checks; the parent turns it into a skip.
                _exit(77);
            }
        }
        body();
        std::fflush(nullptr);
        // The child's failures live in its own copy of the test state, so the exit code has to
        // carry them to the parent. A failed ASSERT in `body` only leaves `body` and still ends up
        // here. _exit runs no destructors, so the child does not remove the scratch folder the
        // parent is still using.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) {
        // Returns from this helper, not from the calling test. The tests that ask for
        // `unprivileged` do nothing after the call, so for them it amounts to the same.
        GTEST_SKIP() << "cannot drop root privileges here";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a check failed in the child (see above)";
}

// Each test gets a fresh folder, removed afterwards, and a quiet, empty engine log.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log outlives a single test, so entries left by an earlier one in the same process
        // would be counted here.
        Log::Clear();
    }
    fs::path StoreFile() const { return m_Dir / "settings.sqlite"; }

    // Must stay declared before m_Dir, which is initialised from it. Members of derived fixtures
    // are destroyed earlier still, so a store held there closes before its folder goes.
    test::ScratchFolder m_Scratch;
    const fs::path m_Dir = m_Scratch.Path();
};

// --- The contract every settings store keeps -------------------------------------------------

struct MemoryBackend {
    // Ignores the path, which is there only so that the backends share one signature for
    // StoreContractTest to call.
    static std::unique_ptr<SettingsStore> Open(const fs::path&) {
        return std::make_unique<MemoryStore>();
    }
};

struct SqliteBackend {
    static std::unique_ptr<SettingsStore> Open(const fs::path& file) {
        return SqliteStore::Open(file);
    }
};

// The web's store, over a page storage in a map.
struct TextStoreBackend {
    // Makes a new map on each call, so the store starts empty and shares nothing with one opened
    // earlier.
    static std::unique_ptr<SettingsStore> Open(const fs::path&) {
        return std::make_unique<engine::TextKeyValueStore>(
            std::make_unique<test::MapKeyValueBackend>(std::make_shared<test::KeyValueItems>()));
    }
};

// GoogleTest calls GetName for each type and puts the result in the test name in place of an
// index. The comparisons are plain run-time ones: each branch compiles for each type because both
// yield a string.
struct BackendName {
    template <class T>
    static std::string GetName(int) {
        if (std::is_same_v<T, TextStoreBackend>) {
            return "TextKeyValue";
        }
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

// Opens a new store of the given backend for each test. Only what holds for the three backends
// belongs in this suite; anything about files is tested with StoreTest.
template <class Backend>
class StoreContractTest : public StoreTest {
protected:
    void SetUp() override {
        // Comes first so that the log is already empty when the store opens, and an error while
        // opening is counted in TearDown.
        StoreTest::SetUp();
        m_Store = Backend::Open(StoreFile());
    }
    void TearDown() override {
        // Counted before the store closes, so this covers opening and the test's own operations,
        // not what closing may log.
        EXPECT_EQ(Errors(), 0u) << "no store operation should fail here";
        m_Store.reset();
        StoreTest::TearDown();
    }

    std::unique_ptr<SettingsStore> m_Store;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend, TextStoreBackend>;
TYPED_TEST_SUITE(StoreContractTest, Backends, BackendName);

TYPED_TEST(StoreContractTest, MissingKeyAnswersTheFallback) {
    // The `this->` is required: the base class depends on the template parameter, so plain lookup
    // does not find its members.
    SettingsStore& store = *this->m_Store;
    EXPECT_EQ(store.GetInt("coins"), 0);
    EXPECT_EQ(store.GetInt("coins", 7), 7);
    EXPECT_EQ(store.GetFloat("volume"), 0.0f);
    EXPECT_EQ(store.GetFloat("volume", 0.75f), 0.75f);
    EXPECT_FALSE(store.HasKey("coins"));
    // The reads above asked for absent keys with and without a fallback; none of them may have
    // stored what it returned.
    EXPECT_TRUE(store.Entries().empty());
}

// A key has one value whatever its kind: after the ints 3 and 12, the float 2.5 and the int 5, the
// list holds the single entry coins=5, not one entry per kind.
TYPED_TEST(StoreContractTest, SetOverwritesAndTheLastSetChoosesTheKind) {
    SettingsStore& store = *this->m_Store;
    store.SetInt("coins", 3);
    store.SetInt("coins", 12);
    EXPECT_EQ(store.GetInt("coins", -1), 12);
    EXPECT_TRUE(store.HasKey("coins"));

    store.SetFloat("coins", 2.5f);
    EXPECT_EQ(store.GetFloat("coins", -1.0f), 2.5f);
    EXPECT_EQ(store.GetInt("coins", -1), -1) << "2.5 is no int";

    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins", -1), 5);
    EXPECT_EQ(store.Entries(), (EntryList{{"coins", "5"}}));
    // Reading 2.5 as an int gave the fallback without a word; the warning is for a value that was
    // converted.
    EXPECT_EQ(Log::Count(LogLevel::Warning, ""), 0u);
}

// A value of the other kind is read when it converts exactly, with one warning for the key.
TYPED_TEST(StoreContractTest, AValueOfTheOtherKindIsReadWhenItConvertsExactly) {
    SettingsStore& store = *this->m_Store;
    struct Case {
        const char* key;
        std::function<void(SettingsStore&)> set;
        std::function<float(SettingsStore&)> get; // as a float, to compare both kinds
        float expected;
        bool converted;
    };
    // The fallback is -1, which is not the converted value of any case below, so -1 can only mean
    // that the read was refused.
    const auto asInt = [](const char* key) {
        return [key](SettingsStore& s) { return static_cast<float>(s.GetInt(key, -1)); };
    };
    const auto asFloat = [](const char* key) {
        return [key](SettingsStore& s) { return s.GetFloat(key, -1.0f); };
    };
    // A conversion must lose nothing in either direction. 4.0 is the int 4, but 4.5 has a
    // fraction, 3e9 is beyond INT_MAX (2147483647) and infinity has no int at all. From int to
    // float, 1 converts and 16777217 does not.
    const Case cases[] = {
        {"level", [](SettingsStore& s) { s.SetFloat("level", 4.0f); }, asInt("level"), 4, true},
        {"minus", [](SettingsStore& s) { s.SetFloat("minus", -3.0f); }, asInt("minus"), -3, true},
        {"half", [](SettingsStore& s) { s.SetFloat("half", 4.5f); }, asInt("half"), -1, false},
        {"huge", [](SettingsStore& s) { s.SetFloat("huge", 3e9f); }, asInt("huge"), -1, false},
        {"inf", [](SettingsStore& s) { s.SetFloat("inf", INFINITY); }, asInt("inf"), -1, false},
        {"volume", [](SettingsStore& s) { s.SetInt("volume", 1); }, asFloat("volume"), 1, true},
        // 2^24 + 1 has no float.
        {"odd", [](SettingsStore& s) { s.SetInt("odd", 16777217); }, asFloat("odd"), -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears the warnings of the case before, so the count below belongs to this key alone.
        Log::Clear();
        c.set(store);
        EXPECT_EQ(c.get(store), c.expected);
        EXPECT_EQ(c.get(store), c.expected);
        EXPECT_EQ(Log::Count(LogLevel::Warning, std::string("\"") + c.key + "\""),
                  c.converted ? 1u : 0u)
            << "one warning for a key read as the other kind, however often";
    }
}

// Sets everything before reading anything, so each value must also survive the writes that follow
// it. The list takes in both ends of the int range, negative zero, the infinities, the float just
// above 1 and the smallest denormal.
TYPED_TEST(StoreContractTest, ValuesComeBackExactly) {
    SettingsStore& store = *this->m_Store;
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    const float floats[] = {0.1f,
                            -2.5f,
                            -0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            1e-30f,
                            INFINITY,
                            -INFINITY,
                            std::nextafter(1.0f, 2.0f),
                            std::numeric_limits<float>::denorm_min()};
    for (int value : ints) {
        store.SetInt("int " + std::to_string(value), value);
    }
    for (float value : floats) {
        // The key is built from the bits because std::to_string prints six decimals: 1e-30,
        // FLT_MIN and the smallest denormal would all become "0.000000" and overwrite one another.
        store.SetFloat("float " + std::to_string(Bits(value)), value);
    }
    for (int value : ints) {
        EXPECT_EQ(store.GetInt("int " + std::to_string(value), 42), value);
    }
    for (float value : floats) {
        // Compares bits because -0.0f would pass an ordinary comparison with 0.0f.
        EXPECT_EQ(Bits(store.GetFloat("float " + std::to_string(Bits(value)), 42.0f)), Bits(value))
            << value;
    }
}

// "coin" is a prefix of "coins", so a delete that matched by prefix or pattern would be caught.
// Deleting an absent key, twice over here, changes nothing and logs no error, which TearDown
// checks.
TYPED_TEST(StoreContractTest, DeleteKeyRemovesOnlyThatKey) {
    SettingsStore& store = *this->m_Store;
    store.SetInt("coins", 3);
    store.SetInt("coin", 9);
    store.SetFloat("volume", 0.5f);

    store.DeleteKey("coins");
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    const EntryList rest = {{"coin", "9"}, {"volume", "0.5"}};
    EXPECT_EQ(store.Entries(), rest);

    store.DeleteKey("coins");
    store.DeleteKey("missing");
    EXPECT_EQ(store.Entries(), rest);
}

TYPED_TEST(StoreContractTest, DeleteAllEmptiesTheStoreWhichStaysUsable) {
    SettingsStore& store = *this->m_Store;
    store.SetInt("coins", 3);
    store.SetFloat("volume", 0.5f);
    store.DeleteAll();
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(store.HasKey("coins"));
    EXPECT_EQ(store.GetFloat("volume", -1.0f), -1.0f);

    store.SetInt("coins", 4);
    EXPECT_EQ(store.Entries(), (EntryList{{"coins", "4"}}));
}

// Keys sort by byte value, so "Best" comes before "a" (0x42 before 0x61) and apart from "best".
// The value text is a short form that still identifies the float: 0.1f gives "0.1", and 3.0f gives
// "3", so the text alone does not tell an int from a float.
TYPED_TEST(StoreContractTest, EntriesAreSortedByKeyWithTheirValueText) {
    SettingsStore& store = *this->m_Store;
    store.SetFloat("volume", 0.8f);
    store.SetInt("best", 1200);
    store.SetInt("Best", -3);
    store.SetFloat("ratio", 0.1f);
    store.SetFloat("big", 1e20f);
    store.SetInt("a", 0);
    store.SetFloat("whole", 3.0f);
    const EntryList expected = {{"Best", "-3"},   {"a", "0"},       {"best", "1200"},
                                {"big", "1e+20"}, {"ratio", "0.1"}, {"volume", "0.8"},
                                {"whole", "3"}};
    EXPECT_EQ(store.Entries(), expected);
}

// Each key guards against one kind of mix-up: quotes and SQL text against pasting keys into a
// statement, "key" and "Key" against ignoring case, "nul" and "nul\0inside" against stopping at
// the NUL, the blank keys against trimming, and the last one against insisting on valid UTF-8.
TYPED_TEST(StoreContractTest, OddKeysAreStoredVerbatimAndApart) {
    SettingsStore& store = *this->m_Store;
    const std::string keys[] = {"a'b; DROP TABLE settings;--",
                                "'",
                                "\"",
                                "?1",
                                "%",
                                "_",
                                "\\",
                                "key",
                                "Key",
                                "",
                                " ",
                                "  ",
                                "\t\n",
                                "nul",
                                std::string("nul\0inside", 10),
                                "ключ 🎲",
                                "\xff\xfe"};
    // Key i gets the value i + 1, so two keys taken for one would show as a wrong number. The
    // empty key stands at index 9, hence the 10 expected from the empty view below; a key inserted
    // before it shifts that number.
    EntryList expected;
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        store.SetInt(keys[i], static_cast<int>(i) + 1);
        expected.emplace_back(keys[i], std::to_string(i + 1));
    }
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(store.HasKey(keys[i])) << "key #" << i;
        EXPECT_EQ(store.GetInt(keys[i], -1), static_cast<int>(i) + 1) << "key #" << i;
    }
    // A view with no data at all is the empty key.
    EXPECT_EQ(store.GetInt(std::string_view{}, -1), 10);
    // std::string compares bytes as unsigned, which puts the Cyrillic key and "\xff\xfe" at the
    // end. The store must return the same order.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(store.Entries(), expected);

    // '%' is a wildcard in an SQL LIKE pattern. Matched that way, the delete would empty the store
    // instead of removing one entry.
    store.DeleteKey("%");
    EXPECT_FALSE(store.HasKey("%"));
    EXPECT_EQ(store.Entries().size(), expected.size() - 1);
}

// --- Persistence ------------------------------------------------------------------------------

TEST_F(StoreTest, CreatesItsFolderAndKeepsValuesAcrossReopening) {
    const fs::path file = m_Dir / "nested" / "deeper" / "settings.sqlite";
    {
        auto store = SqliteStore::Open(file);
        EXPECT_EQ(store->File(), file);
        EXPECT_FALSE(store->InMemory());
        store->SetInt("coins", 42);
        store->SetFloat("volume", 0.25f);
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
    }
    auto store = SqliteStore::Open(file);
    EXPECT_EQ(store->Entries(), (EntryList{{"coins", "42"}, {"volume", "0.25"}}));
    EXPECT_EQ(store->GetInt("coins"), 42);
    EXPECT_EQ(store->GetFloat("volume"), 0.25f);
    EXPECT_EQ(Errors(), 0u);
    // Closes the store before listing the folder, since an open one has its write-ahead log and
    // index files next to it.
    store.reset();
    EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"settings.sqlite"})
        << "a closed store is one file, its write-ahead log folded back";
}

TEST_F(StoreTest, ValuesWrittenByAnEndedProcessAreThere) {
    RunInChild(m_Dir, false, [&] {
        // Never closed: the child ends right after its last write, as if the game were killed.
        SqliteStore* store = SqliteStore::Open(StoreFile()).release();
        store->SetInt("coins", 77);
        store->SetFloat("volume", 0.5f);
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        // Checks the child's copy of the log; the parent counts its own errors after reopening the
        // file.
        EXPECT_EQ(Errors(), 0u);
    });
    auto store = SqliteStore::Open(StoreFile());
    EXPECT_EQ(store->Entries(), (EntryList{{"coins", "77"}, {"volume", "0.5"}}));
    EXPECT_EQ(Errors(), 0u);
}

// MemoryStore serves as the model: both stores get the same operations and must give the same
// answers after each one, conversions and refused reads included, since each key is read as both
// kinds. Only five keys are used, so overwrites, changes of kind and deletes of existing keys are
// common.
TEST_F(StoreTest, MatchesTheMemoryStoreOverRandomOperationsAndReopening) {
    const std::string keys[] = {"coins", "Coins", "volume", "a'b; DROP TABLE settings;--", ""};
    // The fixed seed makes a failure repeat at the same step under the same standard library.
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> anyInt(INT_MIN, INT_MAX);
    MemoryStore expected;
    auto store = SqliteStore::Open(StoreFile());
    for (int step = 0; step < 300; ++step) {
        const std::string& key = keys[rng() % std::size(keys)];
        // Of 20 equally likely values, 8 set an int, 7 set a float, 4 delete a key and 1 deletes
        // everything. Clearing is kept rare so that the stores have time to fill.
        const unsigned op = rng() % 20;
        if (op < 8) {
            const int value = anyInt(rng);
            expected.SetInt(key, value);
            store->SetInt(key, value);
        } else if (op < 15) {
            // Random bits reach infinities, denormals and negative zero, which a range of ordinary
            // numbers would hardly produce. NaN is replaced because the SQLite store refuses it
            // with an error, and the test ends by expecting none.
            float value = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
            value = std::isnan(value) ? 0.5f : value;
            expected.SetFloat(key, value);
            store->SetFloat(key, value);
        } else if (op < 19) {
            expected.DeleteKey(key);
            store->DeleteKey(key);
        } else {
            expected.DeleteAll();
            store->DeleteAll();
        }
        if (step % 25 == 24) {
            // The reset has to come first. Assigning alone would open the new store while the old
            // one was still open, and nothing would have been closed and read back. It happens
            // after steps 24, 49 and so on up to 299, twelve times in all.
            store.reset();
            store = SqliteStore::Open(StoreFile());
        }
        ASSERT_EQ(store->Entries(), expected.Entries()) << "after step " << step;
        for (const std::string& k : keys) {
            ASSERT_EQ(store->HasKey(k), expected.HasKey(k)) << "after step " << step;
            ASSERT_EQ(store->GetInt(k, -7), expected.GetInt(k, -7)) << "after step " << step;
            ASSERT_EQ(Bits(store->GetFloat(k, -7.0f)), Bits(expected.GetFloat(k, -7.0f)))
                << "after step " << step;
        }
    }
    EXPECT_EQ(Errors(), 0u);
}

// The child counts upwards and reports each number through a pipe after storing it; the parent
// kills it at a random moment, then compares the reopened file with the last number reported. Each
// round carries on from the file the round before left behind, so damage would add up.
TEST_F(StoreTest, AKilledWriterLeavesTheOldOrTheNewValue) {
    std::mt19937 rng(std::random_device{}());
    int last = 0;
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            auto store = SqliteStore::Open(StoreFile());
            // Goes on from the stored counter, so each round writes numbers greater than those
            // seen before. The first round starts at 1 because a missing key reads as 0.
            for (int i = store->GetInt("counter") + 1;; ++i) {
                store->SetInt("counter", i);
                store->SetInt("shadow", i); // always one step behind "counter" or level with it
                // Reports each value once it is committed (blocks when the pipe is full).
                if (write(ready[1], &i, sizeof i) != sizeof i) {
                    _exit(3);
                }
            }
        }
        // The parent must give up its own write end, or the reading loop below would wait for ever
        // instead of reaching the end of the pipe once the child is dead.
        close(ready[1]);
        int committed = 0;
        // Blocks until the first number arrives, so the kill cannot come before the first commit.
        // A child that ends early closes the pipe, which makes this read return 0 and `wrote`
        // false.
        const bool wrote = read(ready[0], &committed, sizeof committed) == sizeof committed;
        // Only for variety: the checks below hold wherever the kill lands.
        usleep(static_cast<useconds_t>(rng() % 30000));
        // Looked up before the kill, while the writer still has the store open; the later
        // reopening and closing removes the log.
        const bool logged = fs::exists(StoreFile().string() + "-wal");
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Drains the numbers still in the pipe after the child's death and keeps the last one,
        // which is the newest value known to be committed.
        for (int value = 0; read(ready[0], &value, sizeof value) == sizeof value;) {
            committed = value;
        }
        close(ready[0]);
        ASSERT_TRUE(wrote) << "the writer ended before its first write";
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_TRUE(logged) << "the writer keeps a write-ahead log";

        Log::Clear();
        auto store = SqliteStore::Open(StoreFile());
        EXPECT_EQ(Errors(), 0u);
        EXPECT_FALSE(store->InMemory());
        const int counter = store->GetInt("counter", -1);
        const int shadow = store->GetInt("shadow", -1);
        EXPECT_GT(counter, last) << "a value seen before was lost, or the writer's first write";
        // The child may die after storing a counter and before reporting it. If 41 was the last
        // number read, the file can hold 41 or 42 and nothing else.
        EXPECT_TRUE(counter == committed || counter == committed + 1)
            << "the last committed value was " << committed << ", the store holds " << counter;
        // The two keys are separate commits with "counter" first, so a kill between them leaves
        // "shadow" exactly one behind. A greater gap or a "shadow" that is ahead would mean that
        // commits were lost or reordered.
        EXPECT_TRUE(shadow == counter || shadow == counter - 1)
            << "counter " << counter << ", shadow " << shadow;
        last = counter;
        store.reset();
        EXPECT_EQ(Names(m_Dir), std::vector<std::string>{"settings.sqlite"});
    }
}

// A full disk: writes are held in memory and read back, the failure is said once, and every
// held write is saved once there is room again.
TEST_F(StoreTest, AFullDiskHoldsTheWritesSaysSoOnceAndSavesThemLater) {
    // Too long to fit the pages the file has: saving it must grow the file.
    const std::string bigKey(20000, 'k');
    // Runs in a child because the file size limit and the ignored signal apply to the whole
    // process and would affect later tests.
    RunInChild(m_Dir, false, [&] {
        auto store = SqliteStore::Open(StoreFile());
        store->SetInt("coins", 1);
        // No file may grow much any more, as on a disk nearly full: the write-ahead log keeps
        // room for a small write, not for the big key.
        signal(SIGXFSZ, SIG_IGN);
        const fs::path log = StoreFile().string() + "-wal";
        // The limit holds for each file by its size, so it starts from the larger of the two. The
        // extra room is 3 * 4120 = 12360 bytes, less than the 20000 bytes of the big key.
        const rlim_t size = std::max(fs::file_size(StoreFile()), fs::file_size(log)) + 3 * 4120;
        rlimit limit{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
        const rlim_t room = limit.rlim_cur;
        // Lowers only the soft limit. A lowered hard limit could not be raised again without
        // privileges, and the second half of the test needs the room back.
        limit.rlim_cur = size;
        // With SIGXFSZ ignored, a write beyond the limit fails with an error the store can handle;
        // by default the signal would end the process.
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);

        Log::Clear();
        store->SetInt(bigKey, 2);
        EXPECT_TRUE(store->HasKey(bigKey));
        EXPECT_EQ(store->GetInt(bigKey), 2);
        store->SetInt("coins", 3);
        store->DeleteKey("coins");
        store->SetInt("coins", 4);
        EXPECT_EQ(store->GetInt("coins"), 4);
        EXPECT_FALSE(store->Flush());
        EXPECT_FALSE(store->UnsavedReason().empty());
        EXPECT_TRUE(store->SavingTrouble().starts_with(store->UnsavedReason()))
            << "a full disk is told at once: " << store->SavingTrouble();
        store->Retry();
        EXPECT_EQ(Log::Count(LogLevel::Warning, StoreFile().string()), 1u) << "said once";
        EXPECT_EQ(Errors(), 0u);
        // Inspect reads the file, not the store's memory. It still shows coins=1: the small writes
        // made after the big key wait along with it.
        EXPECT_EQ(SqliteStore::Inspect(StoreFile()).entries, (EntryList{{"coins", "1"}}));

        limit.rlim_cur = room;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        // Room is back, so the flush saves what was held. "coins" was set to 3, deleted and set to
        // 4 meanwhile, and only the final 4 has to reach the file.
        EXPECT_TRUE(store->Flush());
        EXPECT_EQ(store->UnsavedReason(), "");
        EXPECT_EQ(store->SavingTrouble(), "");
        EXPECT_EQ(Log::Count(LogLevel::Info, "saves again"), 1u);
    });
    auto store = SqliteStore::Open(StoreFile());
    EXPECT_EQ(store->Entries(), (EntryList{{"coins", "4"}, {bigKey, "2"}}));
    EXPECT_EQ(Errors(), 0u);
}

// Another program holds the write lock (a second connection, a backup, a shell): writes return
// at once, are read back, wait in memory while the lock is held and are saved once it goes.
TEST_F(StoreTest, AHeldWriteLockNeitherLosesNorDelaysWrites) {
    auto store = SqliteStore::Open(StoreFile());
    store->SetInt("level", 4);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once without changing anything. With a write-ahead
    // log, readers are not shut out, so the inspections below still work.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Reads what is on disk, to set against what the store answers from memory.
    const auto saved = [this] { return SqliteStore::Inspect(StoreFile()).entries; };

    {
        // A batch that ends while the lock is held must be kept like a single write. "volume" is
        // set here and deleted below before anything is saved, so it should never show up in the
        // file.
        const StoreBatch batch(*store);
        store->SetInt("level", 5);
        store->SetFloat("volume", 0.5f);
    }
    store->SetInt("BestScore", 227);
    store->DeleteKey("volume");
    EXPECT_EQ(store->GetInt("level"), 5);
    EXPECT_FALSE(store->HasKey("volume"));
    EXPECT_EQ(store->Entries(), (EntryList{{"BestScore", "227"}, {"level", "5"}}));
    store->Retry();
    EXPECT_EQ(saved(), (EntryList{{"level", "4"}}));
    EXPECT_EQ(store->SavingTrouble(), "") << "a lock held a moment is not worth telling";

    // The lock has to go before the flush, which then saves the held writes in one call.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(saved(), (EntryList{{"BestScore", "227"}, {"level", "5"}}));
    EXPECT_EQ(Log::Count(LogLevel::Warning, ""), 0u) << "a lock held a moment is nothing to tell";
    EXPECT_EQ(Errors(), 0u);
}

// Writes the lock never lets through are said once when the store closes; the file keeps the
// last values it could save.
TEST_F(StoreTest, WritesALockKeepsOutToTheEndAreReportedAtClose) {
    auto store = SqliteStore::Open(StoreFile());
    store->SetInt("level", 4);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StoreFile().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->SetInt("level", 5);
    EXPECT_NE(store->UnsavedReason().find("locked"), std::string::npos) << store->UnsavedReason();
    // The other connection still holds its lock, so closing cannot save level 5. The value is
    // given up with one error, and the file read after the rollback still has level 4.
    store.reset();
    EXPECT_EQ(Log::Count(LogLevel::Error, "could not be saved"), 1u);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(SqliteStore::Open(StoreFile())->GetInt("level"), 4);
}

// SQLite turns a bound NaN into NULL, which is neither an int nor a float. The write is refused
// with an error that names the key, and the earlier 0.5 stays.
TEST_F(StoreTest, NaNIsRefusedAndTheOldValueKept) {
    auto store = SqliteStore::Open(StoreFile());
    store->SetFloat("volume", 0.5f);
    store->SetFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(Log::Count(LogLevel::Error, "volume"), 1u);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
}

// --- Damaged files ----------------------------------------------------------------------------

// The bytes of a real store with enough keys to span several pages.
std::string RealStoreBytes(const fs::path& scratch) {
    {
        auto store = SqliteStore::Open(scratch);
        for (int i = 0; i < 200; ++i) {
            store->SetInt("level-" + std::to_string(i), i);
        }
    }
    // Read after the block above has closed the store, so that the write-ahead log is folded back
    // and these bytes are the complete database.
    return ReadBytes(scratch);
}

// Replaces each occurrence in a copy of the bytes. The search resumes at the replaced spot, so
// `to` must not contain `from`. For a database file both must have the same length, as "settings"
// and "profiles" do with 8 bytes each, or the offsets inside its pages would no longer fit.
std::string Replaced(std::string bytes, const std::string& from, const std::string& to) {
    for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at)) {
        bytes.replace(at, from.size(), to);
    }
    return bytes;
}

// `name` becomes part of the test name, so it may hold only letters, digits and underscores.
// `bytes` is a function because the real store it starts from is made when the test runs, not when
// this table is initialised.
struct DamageCase {
    const char* name;
    std::function<std::string(const std::string& real)> bytes;
};

// Each entry has to be damage for which the whole file is moved aside and the store starts empty.
// Damage that costs single rows or objects belongs in DamageInsideAStoreIsSetAsideKeyByKey.
const DamageCase c_Damage[] = {
    {"Garbage", [](const std::string&) { return std::string(5000, '\x5a') + "not a database"; }},
    {"ZeroedHeader",
     [](const std::string& real) { return std::string(100, '\0') + real.substr(100); }},
    {"TruncatedInTheHeader", [](const std::string& real) { return real.substr(0, 50); }},
    {"TruncatedToTheFirstPage", [](const std::string& real) { return real.substr(0, 4096); }},
    {"TruncatedByHalf", [](const std::string& real) { return real.substr(0, real.size() / 2); }},
    // A schema format number no SQLite knows: "unsupported file format".
    {"UnknownSchemaFormat",
     [](const std::string& real) { return real.substr(0, 47) + '\x24' + real.substr(48); }},
    // Passes a quick check: only the full check sees the index disagree with the table.
    {"TornLastPage", [](const std::string& real) { return real.substr(0, real.size() - 1); }},
    // Valid databases that are not settings stores (same-length renames keep them valid).
    {"ForeignTables",
     [](const std::string& real) { return Replaced(real, "settings", "profiles"); }},
    {"WrongColumns",
     [](const std::string& real) { return Replaced(real, "value NOT NULL", "price NOT NULL"); }},
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const DamageCase& damage, std::ostream* out) {
    *out << damage.name;
}

class DamagedStoreTest : public StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsKeptAsideAndTheStoreStartsEmpty) {
    const std::string damaged =
        GetParam().bytes(RealStoreBytes(m_Dir / "real" / "settings.sqlite"));
    // Removes the folder the sample came from, so that the listing below has just the new store
    // and the kept file.
    fs::remove_all(m_Dir / "real");
    WriteBytes(StoreFile(), damaged);
    Log::Clear();
    {
        auto store = SqliteStore::Open(StoreFile());
        EXPECT_FALSE(store->InMemory());
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("coins", 5);
    }
    const std::vector<std::string> names = Names(m_Dir);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "settings.sqlite");
    EXPECT_TRUE(std::regex_match(names[1], std::regex(R"(settings\.sqlite\.damaged-\d{8}-\d{6})")))
        << names[1];
    // The original is moved as it was, not repaired or rewritten, so its values can still be
    // recovered by hand.
    EXPECT_EQ(ReadBytes(m_Dir / names[1]), damaged);
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, (m_Dir / names[1]).string()), 1u)
        << "the error names the store file and where it was kept";

    // A second opening must find a sound store with the value written after the damage, and must
    // not report the old damage again.
    Log::Clear();
    auto store = SqliteStore::Open(StoreFile());
    EXPECT_EQ(store->Entries(), (EntryList{{"coins", "5"}}));
    EXPECT_EQ(Errors(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStoreTest, ::testing::ValuesIn(c_Damage),
                         [](const auto& param) { return std::string(param.param.name); });

// Runs `sql` on the store file as another program would.
void Edit(const fs::path& file, const std::string& sql) {
    // Runs one or more statements separated by semicolons. Callers have closed their store first,
    // so this is the last connection, and closing it folds the change back into the main file. An
    // error message is allocated by SQLite and has to be released with sqlite3_free, which accepts
    // null.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "") << " in " << sql;
    sqlite3_free(message);
    sqlite3_close(db);
}

// The rows of `sql` run on the store file, their columns joined by '|'.
std::vector<std::string> Query(const fs::path& file, const std::string& sql) {
    // Opens read-only, so a check cannot change the file it looks at. A query that fails returns
    // the rows gathered so far: without a damaged_settings table, the result would read as nothing
    // set aside.
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int count, char** values, char**) {
            std::string row;
            for (int i = 0; i < count; ++i) {
                // SQLite passes a NULL column as a null pointer, from which a std::string cannot
                // be built, so it is written out as "NULL".
                row += (i > 0 ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
            }
            static_cast<std::vector<std::string>*>(out)->push_back(row);
            // Any value other than 0 would make sqlite3_exec stop after this row.
            return 0;
        },
        &rows, nullptr);
    sqlite3_close(db);
    return rows;
}

// One bad row or object in a sound store is set aside on its own: the rest is kept.
TEST_F(StoreTest, DamageInsideAStoreIsSetAsideKeyByKey) {
    struct Case {
        const char* name;
        std::string edit;
        EntryList kept;                    // besides level=4
        std::vector<std::string> setAside; // damaged_settings: key|reason
        std::size_t errors;
    };
    // The number 2147483648 is INT_MAX + 1, the first that no longer fits. Index and trigger count
    // as damage because they change what a write does: `byValue` would refuse a second key with
    // the same value, and `wipe` would empty the table on an update.
    const Case cases[] = {
        {"text value",
         "INSERT INTO settings VALUES ('money', '120')",
         {},
         {"money|a text value, neither an int nor a float"},
         1},
        {"blob value",
         "INSERT INTO settings VALUES ('money', x'00ff')",
         {},
         {"money|a blob value, neither an int nor a float"},
         1},
        {"beyond an int",
         "INSERT INTO settings VALUES ('money', 2147483648)",
         {},
         {"money|an integer beyond the range of an int"},
         1},
        {"blob key",
         "INSERT INTO settings VALUES (x'6d6f6e6579', 5)",
         {},
         {"money|its key is not text"},
         1},
        {"a good row stays",
         "INSERT INTO settings VALUES ('money', 120)",
         {{"money", "120"}},
         {},
         0},
        {"index",
         "CREATE UNIQUE INDEX byValue ON settings(value)",
         {},
         {"byValue|an unexpected index"},
         1},
        {"trigger",
         "CREATE TRIGGER wipe AFTER UPDATE ON settings BEGIN DELETE FROM settings; END",
         {},
         {"wipe|an unexpected trigger"},
         1},
        {"view",
         "CREATE VIEW everything AS SELECT * FROM settings",
         {},
         {"everything|an unexpected view"},
         1},
        {"two at once",
         "INSERT INTO settings VALUES ('a', 'x'); CREATE VIEW v AS SELECT 1",
         {},
         {"a|a text value, neither an int nor a float", "v|an unexpected view"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = m_Dir / c.name / "settings.sqlite";
        // The temporary store closes at the end of the statement, so the edit that follows has the
        // file to itself.
        SqliteStore::Open(file)->SetInt("level", 4);
        Edit(file, c.edit);
        Log::Clear();
        {
            auto store = SqliteStore::Open(file);
            EXPECT_FALSE(store->InMemory());
            EntryList expected = {{"level", "4"}};
            expected.insert(expected.end(), c.kept.begin(), c.kept.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(store->Entries(), expected);
            EXPECT_EQ(Errors(), c.errors);
            // The store stays writable, the damaged key included.
            store->SetInt("level", 5);
            store->SetInt("money", 7);
            EXPECT_EQ(store->GetInt("level"), 5);
            EXPECT_EQ(store->GetInt("money"), 7);
        }
        EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"settings.sqlite"})
            << "the file is not moved aside";
        // The cast turns a key stored as a blob into readable text, so the "blob key" case can be
        // compared as "money" like the others.
        EXPECT_EQ(Query(file, "SELECT CAST(key AS TEXT), reason FROM damaged_settings ORDER BY 1"),
                  c.setAside);
        Log::Clear();
        // By now the bad row or object is out of the way, so this opening has nothing left to
        // report.
        SqliteStore::Open(file);
        EXPECT_EQ(Errors(), 0u) << "set aside once";
    }
}

TEST_F(StoreTest, ASetAsideValueIsKeptAsItWasStored) {
    SqliteStore::Open(StoreFile())->SetInt("level", 4);
    Edit(StoreFile(), "INSERT INTO settings VALUES ('money', x'00ff'), ('best', 9000000000)");
    SqliteStore::Open(StoreFile());
    // typeof shows that the stored kind was kept as well. hex of an integer works on its decimal
    // text: 9000000000 is a '9' (39) and nine '0' (30 each), hence the 20 digits expected.
    EXPECT_EQ(Query(StoreFile(), "SELECT key, typeof(value), hex(value) FROM damaged_settings "
                                 "ORDER BY key"),
              (std::vector<std::string>{"best|integer|" + std::string("39303030303030303030"),
                                        "money|blob|00FF"}));
    EXPECT_EQ(Log::Count(LogLevel::Error, "'money' = X'00FF'"), 1u) << "the log shows the value";
}

// Unlike an unexpected view, index or trigger, an extra table is not set aside: it keeps its rows
// and costs a warning, not an error.
TEST_F(StoreTest, AnotherTableIsLeftAsItIsWithAWarning) {
    SqliteStore::Open(StoreFile())->SetInt("level", 4);
    Edit(StoreFile(), "CREATE TABLE notes(text); INSERT INTO notes VALUES ('mine')");
    Log::Clear();
    EXPECT_EQ(SqliteStore::Open(StoreFile())->Entries(), (EntryList{{"level", "4"}}));
    EXPECT_EQ(Errors(), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Warning, "\"notes\""), 1u);
    EXPECT_EQ(Query(StoreFile(), "SELECT text FROM notes"), std::vector<std::string>{"mine"});
}

TEST_F(StoreTest, AWholeFloatIsReadAsAnIntWithOneWarning) {
    SqliteStore::Open(StoreFile())->SetInt("level", 4);
    // Puts the float into the file from outside, so the kind has to be recognised when the store
    // is read, not remembered from a SetFloat call. The two reads below share one warning.
    Edit(StoreFile(), "UPDATE settings SET value = 4.0 WHERE key = 'level'");
    Log::Clear();
    auto store = SqliteStore::Open(StoreFile());
    EXPECT_EQ(store->GetInt("level", 1), 4);
    EXPECT_EQ(store->GetInt("level", 1), 4);
    EXPECT_EQ(Log::Count(LogLevel::Warning, "\"level\" holds the float 4, read as the int 4"), 1u);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(StoreTest, AStoreOfAnUnknownFormatIsReadAndLeftAsItIs) {
    SqliteStore::Open(StoreFile())->SetInt("level", 4);
    EXPECT_EQ(Query(StoreFile(), "PRAGMA user_version"), std::vector<std::string>{"1"})
        << "the format number of every store written so far";
    Edit(StoreFile(), "PRAGMA user_version = 99");
    // Taken after the edit has closed its connection, so the bytes include the new format number.
    const std::string before = ReadBytes(StoreFile());
    Log::Clear();
    {
        auto store = SqliteStore::Open(StoreFile());
        EXPECT_TRUE(store->InMemory());
        EXPECT_EQ(store->GetInt("level"), 4);
        // Must stay in memory: if it reached the file, the byte comparison below would fail.
        store->SetInt("level", 5);
    }
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(Log::Count(LogLevel::Error, "format 99"), 1u);
    EXPECT_EQ(ReadBytes(StoreFile()), before);
    EXPECT_EQ(Names(m_Dir), std::vector<std::string>{"settings.sqlite"});
    const SqliteStore::Inspection found = SqliteStore::Inspect(StoreFile());
    EXPECT_EQ(found.entries, (EntryList{{"level", "4"}}));
    ASSERT_EQ(found.notes.size(), 1u);
    EXPECT_NE(found.notes[0].find("format 99"), std::string::npos);
}

// Leaves `file` as a killed game leaves it: its last commits only in its write-ahead log.
void KillWhileOpen(const fs::path& file, const std::function<void(SettingsStore&)>& writes) {
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::Open(file);
        writes(*store);
        // SIGKILL cannot be caught, so the store's destructor does not run and its log is not
        // folded back into the file.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Shows that the child lived until its own SIGKILL and did not exit earlier.
    ASSERT_TRUE(WIFSIGNALED(status));
}

// Puts one store's write-ahead log next to another store's file. SQLite judges a log by the
// checksums inside it, which are valid here, so replaying it would put the other store's pages
// into this one. Level 4 and best 227 have to survive, not 3 and 90.
TEST_F(StoreTest, AWriteAheadLogOfAnotherStoreIsSetAsideNotReplayed) {
    // The other store: level 3, best 90, its last commits only in its log.
    const fs::path other = m_Dir / "other" / "settings.sqlite";
    {
        auto store = SqliteStore::Open(other);
        store->SetInt("level", 2);
    }
    KillWhileOpen(other, [](SettingsStore& store) {
        store.SetInt("level", 3);
        store.SetInt("BestScore", 90);
    });
    ASSERT_TRUE(fs::exists(other.string() + "-wal"));
    {
        auto store = SqliteStore::Open(StoreFile());
        store->SetInt("level", 4);
        store->SetInt("BestScore", 227);
    }
    const std::string log = ReadBytes(other.string() + "-wal");
    WriteBytes(StoreFile().string() + "-wal", log);
    EXPECT_EQ(SqliteStore::Inspect(StoreFile()).entries,
              (EntryList{{"BestScore", "227"}, {"level", "4"}}))
        << "a look reads the store without the log";
    // Inspected before the opening below, which moves the log aside and would leave nothing to
    // note.
    EXPECT_EQ(SqliteStore::Inspect(StoreFile()).notes.size(), 1u);
    Log::Clear();
    EXPECT_EQ(SqliteStore::Open(StoreFile())->Entries(),
              (EntryList{{"BestScore", "227"}, {"level", "4"}}));
    EXPECT_EQ(Log::Count(LogLevel::Error, "write-ahead log is not its own"), 1u);
    // Sorted, the names are "other", "settings.sqlite" and the kept log. Only the log is moved;
    // the store file itself stays in use.
    const std::vector<std::string> names = Names(m_Dir);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_TRUE(
        std::regex_match(names[2], std::regex(R"(settings\.sqlite\.damaged-\d{8}-\d{6}-wal)")))
        << names[2];
    EXPECT_EQ(ReadBytes(m_Dir / names[2]), log) << "the log is kept as it was";

    // The store's own log, left by a kill, is still replayed.
    KillWhileOpen(StoreFile(), [](SettingsStore& store) { store.SetInt("level", 5); });
    Log::Clear();
    EXPECT_EQ(SqliteStore::Open(StoreFile())->GetInt("level"), 5);
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(StoreTest, AStoreMadeBeforeIdsGetsOneAndKeepsItsLog) {
    SqliteStore::Open(StoreFile())->SetInt("level", 4);
    // 0 is what a database has when no id was ever set. The killed writer then leaves a log beside
    // such a file; the next opening must replay it to reach level 5, not take it for a foreign
    // one, and the store must have an id afterwards.
    Edit(StoreFile(), "PRAGMA application_id = 0");
    KillWhileOpen(StoreFile(), [](SettingsStore& store) { store.SetInt("level", 5); });
    Log::Clear();
    EXPECT_EQ(SqliteStore::Open(StoreFile())->GetInt("level"), 5);
    EXPECT_EQ(Errors(), 0u);
    EXPECT_NE(Query(StoreFile(), "PRAGMA application_id"), std::vector<std::string>{"0"});
}

TEST_F(StoreTest, JournalFilesMoveAsideWithTheDamagedStore) {
    WriteBytes(StoreFile(), "not a database at all");
    WriteBytes(m_Dir / "settings.sqlite-journal", "journal bytes");
    WriteBytes(m_Dir / "settings.sqlite-wal", "wal bytes");
    SqliteStore::Open(StoreFile())->SetInt("coins", 1);

    const std::vector<std::string> names = Names(m_Dir);
    ASSERT_EQ(names.size(), 4u);
    // Index 1 is the kept database, since its name is a prefix of the other two. The journal and
    // the log keep their suffixes after the new name, so SQLite would still find them as belonging
    // to that file. The three moves count as one error.
    const fs::path kept = m_Dir / names[1];
    EXPECT_EQ(ReadBytes(kept), "not a database at all");
    EXPECT_EQ(ReadBytes(kept.string() + "-journal"), "journal bytes");
    EXPECT_EQ(ReadBytes(kept.string() + "-wal"), "wal bytes");
    EXPECT_EQ(Errors(), 1u);
}

TEST_F(StoreTest, AnEarlierKeptFileIsNeverOverwritten) {
    // Take the kept-file name of every second this test can run in.
    std::vector<std::pair<fs::path, std::string>> decoys;
    for (time_t t = time(nullptr); t < time(nullptr) + 5; ++t) {
        tm local{};
        localtime_r(&t, &local);
        char stamp[32];
        // Local time in this layout has to match the stamp in a kept file's name, or the decoys
        // would not be in the way. Each decoy holds its own stamp, so an overwritten one is
        // noticed.
        strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        decoys.emplace_back(m_Dir / ("settings.sqlite.damaged-" + std::string(stamp)), stamp);
        WriteBytes(decoys.back().first, decoys.back().second);
    }
    // Two damaged files in quick succession: the second must avoid the decoys and also the name
    // the first one has just been given.
    for (const std::string garbage : {"first garbage", "second garbage"}) {
        WriteBytes(StoreFile(), garbage);
        auto store = SqliteStore::Open(StoreFile());
        EXPECT_FALSE(store->InMemory());
    }

    for (const auto& [path, bytes] : decoys) {
        EXPECT_EQ(ReadBytes(path), bytes);
    }
    std::vector<std::string> kept;
    for (const std::string& name : Names(m_Dir)) {
        // Matches only names with a further number after the time. The decoys have none, so what
        // is collected here is the two files moved aside.
        if (std::regex_match(name, std::regex(R"(settings\.sqlite\.damaged-\d{8}-\d{6}-\d+)"))) {
            kept.push_back(ReadBytes(m_Dir / name));
        }
    }
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first garbage", "second garbage"}));
    EXPECT_EQ(Errors(), 2u);
}

TEST_F(StoreTest, AFolderInPlaceOfTheStoreIsMovedAside) {
    // A folder is moved whole, so the file inside it must turn up under the new name.
    fs::create_directories(StoreFile());
    WriteBytes(StoreFile() / "inside", "kept");
    auto store = SqliteStore::Open(StoreFile());
    EXPECT_FALSE(store->InMemory());
    store->SetInt("coins", 2);
    EXPECT_EQ(store->GetInt("coins"), 2);
    store.reset();

    const std::vector<std::string> names = Names(m_Dir);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(ReadBytes(m_Dir / names[1] / "inside"), "kept");
    EXPECT_EQ(Errors(), 1u);
}

// --- No usable file: the run goes on in memory ----------------------------------------------

void ExpectWorksInMemory(SettingsStore& store) {
    // Expects an empty store, because the entries are compared as a whole at the end. It goes
    // through set, read, delete and list without a word about files, so it fits any store that
    // fell back to memory.
    store.SetInt("coins", 3);
    store.SetFloat("volume", 0.5f);
    EXPECT_EQ(store.GetInt("coins"), 3);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    store.DeleteKey("coins");
    EXPECT_EQ(store.Entries(), (EntryList{{"volume", "0.5"}}));
}

TEST_F(StoreTest, APathUnderARegularFileFallsBackToMemory) {
    // A regular file can never be a folder, whoever runs the test.
    WriteBytes(m_Dir / "blocker", "a regular file");
    const fs::path file = m_Dir / "blocker" / "settings.sqlite";
    auto store = SqliteStore::Open(file);
    EXPECT_TRUE(store->InMemory());
    EXPECT_EQ(Log::Count(LogLevel::Error, file.string()), 1u);
    EXPECT_TRUE(Log::Contains("in memory"));
    ExpectWorksInMemory(*store);
    // Still one error after the calls above: the fallback is reported when the store opens, not
    // again for each write.
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(ReadBytes(m_Dir / "blocker"), "a regular file");
}

TEST_F(StoreTest, ANewStoreInAReadOnlyFolderFallsBackToMemory) {
    RunInChild(m_Dir, true, [&] {
        const fs::path folder = m_Dir / "locked";
        fs::create_directory(folder);
        // Without write permission the folder can be entered and listed, but no file can be
        // created in it. Root would ignore this, hence the unprivileged child.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        {
            auto store = SqliteStore::Open(folder / "settings.sqlite");
            EXPECT_TRUE(store->InMemory());
            ExpectWorksInMemory(*store);
        }
        EXPECT_TRUE(fs::is_empty(folder));
        EXPECT_EQ(Errors(), 1u);
        EXPECT_TRUE(Log::Contains("in memory"));
        // Gives write permission back so that the folder can be removed with the scratch folder.
        fs::permissions(folder, fs::perms::owner_all);
    });
}

TEST_F(StoreTest, AStoreThatCannotBeWrittenIsReadIntoMemoryAndLeftAlone) {
    // The second case leaves the file itself writable. Its write-ahead log would have to be
    // created beside it, though, and the folder does not allow that.
    const std::pair<const char*, bool> locks[] = {{"read-only file", true},
                                                  {"read-only folder", false}};
    RunInChild(m_Dir, true, [&] {
        for (const auto& [name, lockFile] : locks) {
            SCOPED_TRACE(name);
            const fs::path folder = m_Dir / name;
            const fs::path file = folder / "settings.sqlite";
            {
                auto store = SqliteStore::Open(file);
                store->SetInt("coins", 12);
                store->SetFloat("volume", 0.25f);
            }
            const std::string before = ReadBytes(file);
            fs::permissions(lockFile ? file : folder,
                            lockFile ? fs::perms::owner_read
                                     : fs::perms::owner_read | fs::perms::owner_exec);
            Log::Clear();
            {
                auto store = SqliteStore::Open(file);
                EXPECT_TRUE(store->InMemory());
                EXPECT_EQ(store->Entries(), (EntryList{{"coins", "12"}, {"volume", "0.25"}}));
                // Changes the copy in memory only; the bytes compared below must be those from
                // before the opening.
                store->SetInt("coins", 13);
                EXPECT_EQ(store->GetInt("coins"), 13);
            }
            EXPECT_EQ(Errors(), 1u);
            EXPECT_TRUE(Log::Contains("in memory"));
            EXPECT_EQ(ReadBytes(file), before);
            fs::permissions(lockFile ? file : folder, fs::perms::owner_all);
        }
    });
}

TEST_F(StoreTest, ADamagedStoreThatCannotBeMovedIsLeftAloneAndTheRunGoesOnInMemory) {
    RunInChild(m_Dir, true, [&] {
        const fs::path folder = m_Dir / "locked";
        fs::create_directory(folder);
        WriteBytes(folder / "settings.sqlite", "not a database");
        // Moving a file aside is a rename, which needs write permission on the folder, not on the
        // file. Without it the damaged file has to stay under its own name, unchanged.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        {
            auto store = SqliteStore::Open(folder / "settings.sqlite");
            EXPECT_TRUE(store->InMemory());
            ExpectWorksInMemory(*store);
        }
        EXPECT_EQ(Names(folder), std::vector<std::string>{"settings.sqlite"});
        EXPECT_EQ(ReadBytes(folder / "settings.sqlite"), "not a database");
        EXPECT_EQ(Errors(), 1u);
        fs::permissions(folder, fs::perms::owner_all);
    });
}

TEST_F(StoreTest, AStoreInUseOrOutOfReachIsNotTakenForDamaged) {
    struct Case {
        const char* name;
        // Makes the file unusable for a while and returns what undoes it.
        std::function<std::function<void()>(const fs::path& file)> block;
        // A writer keeps nobody from reading the file: the run starts on its values.
        bool readable;
        // A held lock lets the file be written later; an unreadable file never can be.
        bool inMemory;
    };
    const Case cases[] = {
        {"locked by another connection",
         [](const fs::path& file) -> std::function<void()> {
             sqlite3* other = nullptr;
             sqlite3_open(file.c_str(), &other);
             // On a database with a write-ahead log this keeps out other writers but not readers,
             // which is why the case expects the values to be readable.
             sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
             // Closing the connection rolls back its open transaction, which releases the lock.
             return [other] { sqlite3_close(other); };
         },
         true, false},
        {"unreadable file",
         [](const fs::path& file) -> std::function<void()> {
             fs::permissions(file, fs::perms::none);
             return [file] { fs::permissions(file, fs::perms::owner_all); };
         },
         false, true},
    };
    RunInChild(m_Dir, true, [&] {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const fs::path file = m_Dir / c.name / "settings.sqlite";
            SqliteStore::Open(file)->SetInt("coins", 12);
            const std::string before = ReadBytes(file);
            const std::function<void()> unblock = c.block(file);
            Log::Clear();
            {
                auto store = SqliteStore::Open(file);
                EXPECT_EQ(store->InMemory(), c.inMemory);
                // An unreadable file yields the default fallback 0 for the missing key. Calling it
                // damaged instead would move a perfectly good store away.
                EXPECT_EQ(store->GetInt("coins"), c.readable ? 12 : 0);
                EXPECT_EQ(SqliteStore::Inspect(file).state,
                          c.readable ? SqliteStore::Inspection::State::Ok
                                     : SqliteStore::Inspection::State::Unreadable);
            }
            // Has to come before the checks below: with its permissions removed, the file could
            // not be read for the comparison or opened again.
            unblock();
            EXPECT_EQ(Log::Count(LogLevel::Error, "damaged"), 0u);
            EXPECT_EQ(Names(file.parent_path()), std::vector<std::string>{"settings.sqlite"});
            EXPECT_EQ(ReadBytes(file), before);
            EXPECT_EQ(SqliteStore::Open(file)->GetInt("coins"), 12);
        }
    });
}

// --- Inspection: reads and changes nothing --------------------------------------------------

std::vector<std::pair<std::string, std::string>> Listing(const fs::path& dir) {
    // Pairs each name with its contents, so comparing two listings finds a file that was added,
    // removed or changed.
    std::vector<std::pair<std::string, std::string>> listing;
    for (const std::string& name : Names(dir)) {
        listing.emplace_back(name, ReadBytes(dir / name));
    }
    return listing;
}

TEST_F(StoreTest, InspectionReportsWhatItFindsAndChangesNothing) {
    using State = SqliteStore::Inspection::State;
    const std::string real = RealStoreBytes(m_Dir / "real" / "settings.sqlite");
    fs::remove_all(m_Dir / "real");
    struct Case {
        const char* name;
        std::optional<std::string> bytes; // none: no file
        State state;
        const char* reason;
        std::size_t entries;
    };
    const Case cases[] = {
        {"missing", std::nullopt, State::Missing, "", 0},
        {"empty file", "", State::Ok, "", 0},
        {"store", real, State::Ok, "", 200},
        {"garbage", "not a database", State::Damaged, "not a database", 0},
        {"unknown format", real.substr(0, 47) + '\x24' + real.substr(48), State::Damaged,
         "unsupported file format", 0},
        {"torn", real.substr(0, real.size() - 1), State::Damaged, "integrity", 0},
        {"foreign", Replaced(real, "settings", "profiles"), State::Damaged, "no settings table", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = m_Dir / c.name;
        if (c.bytes) {
            fs::create_directory(dir);
            WriteBytes(dir / "settings.sqlite", *c.bytes);
        }
        // The missing case has no folder, and listing one that does not exist would throw.
        const auto before = c.bytes ? Listing(dir) : decltype(Listing(dir)){};
        const SqliteStore::Inspection found = SqliteStore::Inspect(dir / "settings.sqlite");
        EXPECT_EQ(found.state, c.state);
        EXPECT_NE(found.reason.find(c.reason), std::string::npos) << found.reason;
        EXPECT_EQ(found.entries.size(), c.entries);
        // Open creates missing folders, but a look must not.
        EXPECT_EQ(fs::exists(dir), c.bytes.has_value()) << "no folder is made";
        EXPECT_TRUE(!c.bytes || Listing(dir) == before) << "the folder changed";
    }
    // Inspect tells its findings in the result it returns; even a damaged file must not put an
    // error in the log.
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(StoreTest, InspectionSeesTheLatestValuesOfAStoreInUseOrOfAKilledWriter) {
    auto writer = SqliteStore::Open(StoreFile());
    writer->SetInt("level", 3);
    writer->SetInt("level", 4);
    EXPECT_EQ(SqliteStore::Inspect(StoreFile()).entries, (EntryList{{"level", "4"}}));
    // Closed before the fork because a SQLite connection must not be carried into a child process.
    // It also leaves the child as the only writer.
    writer.reset();

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::Open(StoreFile());
        store->SetInt("level", 9);
        store->SetFloat("volume", 0.5f);
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // The values are in the log the killed writer left; -shm is only its scratch index.
    const std::string file = ReadBytes(StoreFile());
    const std::string log = ReadBytes(StoreFile().string() + "-wal");
    EXPECT_EQ(Names(m_Dir), (std::vector<std::string>{"settings.sqlite", "settings.sqlite-shm",
                                                      "settings.sqlite-wal"}));
    EXPECT_EQ(SqliteStore::Inspect(StoreFile()).entries,
              (EntryList{{"level", "9"}, {"volume", "0.5"}}));
    EXPECT_TRUE(ReadBytes(StoreFile()) == file && ReadBytes(StoreFile().string() + "-wal") == log)
        << "the inspection wrote to the store";
    // Comes last because opening for real replays the log and so changes the files compared above.
    EXPECT_EQ(SqliteStore::Open(StoreFile())->Entries(),
              (EntryList{{"level", "9"}, {"volume", "0.5"}}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(StoreTest, InspectionOfAKilledWriterMakesNoFile) {
    KillWhileOpen(StoreFile(), [](SettingsStore& store) { store.SetInt("level", 9); });
    // SQLite normally rebuilds this index from the log when it opens the database. Taking it away
    // shows that the inspection reads the log without leaving a new one behind.
    fs::remove(StoreFile().string() + "-shm");
    const auto before = Listing(m_Dir);
    EXPECT_EQ(SqliteStore::Inspect(StoreFile()).entries, (EntryList{{"level", "9"}}));
    EXPECT_EQ(Listing(m_Dir), before) << "no -shm is made for a look";
}

// A writer in rollback-journal mode killed while its changes were already in the file: a look
// sees the values before them, as the game's next opening does when it rolls the journal back.
TEST_F(StoreTest, InspectionRollsBackAJournalLeftByAKill) {
    // A synced journal counts its records; one never synced leaves the count to its size.
    for (const char* sync : {"FULL", "OFF"}) {
        SCOPED_TRACE(sync);
        const fs::path file = m_Dir / sync / "settings.sqlite";
        SqliteStore::Open(file)->SetInt("level", 4);
        // Leaves write-ahead mode so that changes go into the database file itself, with the old
        // pages in a -journal file. The 5000 filler rows with their long keys take far more pages
        // than the tiny cache used below can hold, and with "level" they make 5001 entries.
        Edit(file, "PRAGMA journal_mode=DELETE; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                   "SELECT i + 1 FROM n WHERE i < 5000) INSERT INTO settings SELECT "
                   "printf('filler-%0100d', i), i FROM n");
        const EntryList saved = SqliteStore::Inspect(file).entries;
        ASSERT_EQ(saved.size(), 5001u);
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            sqlite3* db = nullptr;
            sqlite3_open(file.c_str(), &db);
            // A cache of a few pages spills the change into the file before its commit.
            const std::string sql = std::string("PRAGMA synchronous = ") + sync +
                                    "; PRAGMA cache_size = 2; BEGIN; UPDATE settings SET "
                                    "value = value + 1";
            sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
            // Dies before any COMMIT: some changed pages are in the file by now, and the journal
            // has their old contents.
            raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(fs::exists(file.string() + "-journal"));
        // A copy without the journal shows the half-made change. If it equalled `saved`, nothing
        // would have spilled into the file, and the check of the rollback below would prove
        // nothing.
        const fs::path bare = m_Dir / "bare" / "settings.sqlite";
        fs::create_directory(bare.parent_path());
        fs::copy_file(file, bare);
        EXPECT_NE(SqliteStore::Inspect(bare).entries, saved)
            << "the kill left its change in the file";
        // The next round creates and fills the same folder again, and copy_file fails on an
        // existing target.
        fs::remove_all(bare.parent_path());
        const auto before = Listing(file.parent_path());
        const SqliteStore::Inspection found = SqliteStore::Inspect(file);
        EXPECT_EQ(found.state, SqliteStore::Inspection::State::Ok) << found.reason;
        EXPECT_TRUE(found.entries == saved);
        EXPECT_EQ(Listing(file.parent_path()), before);
        // Done after the listing has been compared, because this opening really rolls the journal
        // back and changes the folder.
        EXPECT_TRUE(SqliteStore::Open(file)->Entries() == saved);
    }
}

TEST_F(StoreTest, InspectionNotesWhatTheGameWouldSetAside) {
    SqliteStore::Open(StoreFile())->SetInt("level", 4);
    Edit(StoreFile(), "INSERT INTO settings VALUES ('money', 'lots'); CREATE VIEW v AS SELECT 1; "
                      "CREATE TABLE notes(text)");
    const auto before = Listing(m_Dir);
    const SqliteStore::Inspection found = SqliteStore::Inspect(StoreFile());
    EXPECT_EQ(found.state, SqliteStore::Inspection::State::Ok);
    EXPECT_EQ(found.entries, (EntryList{{"level", "4"}}));
    ASSERT_EQ(found.notes.size(), 3u);
    // Joins the notes into one text, so the check does not depend on the order they come in.
    std::string notes;
    for (const std::string& note : found.notes) {
        notes += note + "\n";
    }
    for (const char* part : {"setting 'money' = 'lots' cannot be read (a text value",
                             "table \"notes\"", "view \"v\""}) {
        EXPECT_NE(notes.find(part), std::string::npos) << part << " in " << notes;
    }
    EXPECT_EQ(Listing(m_Dir), before);
}

} // namespace

// --- Commits: batches, unchanged values, the journal mode -----------------------------------

namespace {

TEST_F(StoreTest, ABatchIsOneCommitThatAKillLosesWhole) {
    {
        auto store = SqliteStore::Open(StoreFile());
        store->SetInt("level", 1);
        // Declared after the store and so destroyed before it: the batch commits while the store
        // is still open. `inner` ends first, and its end must not commit on its own.
        const StoreBatch batch(*store);
        store->SetInt("level", 2);
        const StoreBatch inner(*store); // nested: still the one commit
        store->SetInt("money", 40);
    }
    EXPECT_EQ(SqliteStore::Open(StoreFile())->Entries(),
              (EntryList{{"level", "2"}, {"money", "40"}}));

    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = SqliteStore::Open(StoreFile());
        const StoreBatch batch(*store);
        store->SetInt("level", 3);
        store->SetInt("money", 90);
        // Dies inside the batch. Both sets have returned, but nothing is committed yet, so the
        // file must keep 2 and 40 and not a mix such as 3 and 40. Outside a batch, such writes
        // survive a kill.
        raise(SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(SqliteStore::Open(StoreFile())->Entries(),
              (EntryList{{"level", "2"}, {"money", "40"}}));
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(StoreTest, TheFileKeepsItsLogModeAndAnUnchangedValueWritesNothing) {
    SqliteStore::Open(StoreFile())->SetInt("coins", 12);
    // Bytes 18 and 19 of the header: 2 for write-ahead mode, kept while the file is closed.
    const std::string header = ReadBytes(StoreFile()).substr(18, 2);
    EXPECT_EQ(header, std::string("\x02\x02", 2));
    EXPECT_EQ(Names(m_Dir), std::vector<std::string>{"settings.sqlite"});

    auto store = SqliteStore::Open(StoreFile());
    const fs::path log = StoreFile().string() + "-wal";
    // Commits are appended to the log while the store is open, so its size tells whether a call
    // wrote anything. The store must be open here, since the log is gone once it closes.
    const auto logged = [&log] { return fs::file_size(log); };
    const std::uintmax_t before = logged();
    store->SetInt("coins", 12);
    EXPECT_EQ(logged(), before) << "the same value was written again";
    // 12.0 and 12 have the same value text, yet this must be written, because a later reopening
    // has to know which kind was set last. Going back to the int below is a change for the same
    // reason.
    store->SetFloat("coins", 12.0f);
    EXPECT_GT(logged(), before) << "another kind is another value";
    EXPECT_EQ(store->GetFloat("coins"), 12.0f);
    const std::uintmax_t floatWritten = logged();
    store->SetInt("coins", 12);
    EXPECT_GT(logged(), floatWritten);
    EXPECT_EQ(store->GetInt("coins"), 12);
    EXPECT_EQ(Errors(), 0u);
}

} // namespace
