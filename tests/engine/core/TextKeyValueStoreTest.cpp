#include "engine/core/TextKeyValueStore.h"

#include "engine/core/Log.h"
#include "support/MapKeyValueBackend.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using engine::Log;
using engine::LogLevel;
using engine::MemoryStore;
using engine::TextKeyValueStore;

using Items = std::map<std::string, std::string, std::less<>>;
using EntryList = std::vector<std::pair<std::string, std::string>>;

// Counts since the last Log::Clear, so a test that clears midway starts again from zero. Passing a
// fragment narrows the count to messages that contain it.
std::size_t Errors(std::string_view fragment = "") {
    return Log::Count(LogLevel::Error, fragment);
}

// Floats are compared by bit pattern because == calls 0.0f and -0.0f equal, which would hide a
// lost sign. The same number also serves as a distinct key name per float.
std::uint32_t Bits(float value) {
    return std::bit_cast<std::uint32_t>(value);
}

// A page storage shared by the stores a test opens over it, one after another, as reloads of
// the page would.
class TextKeyValueStoreTest : public ::testing::Test {
protected:
    // The log is reached through static calls and outlives a test, so without the clear the error
    // counts would include what earlier tests logged.
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
    }
    // Each store gets its own backend over the same items, so nothing but the storage carries
    // over. In an assignment such as store = Open() the new store loads before the old one is
    // destroyed.
    std::unique_ptr<TextKeyValueStore> Open() {
        return std::make_unique<TextKeyValueStore>(
            std::make_unique<test::MapKeyValueBackend>(m_Storage));
    }
    // Goes around the backend: changes made here obey no refusal flags and leave no trace in the
    // recorded writes.
    Items& Stored() { return m_Storage->items; }

    // Shared with the backends, so it outlives the stores. The refusal flags live in it too and
    // stay set across Open until the test resets them; googletest builds a new fixture, and so a
    // new storage, for each test.
    std::shared_ptr<test::KeyValueItems> m_Storage = std::make_shared<test::KeyValueItems>();
};

// --- What the storage holds ------------------------------------------------------------------

TEST_F(TextKeyValueStoreTest, EachSettingIsOneItemWithItsKindAndAnEscapedName) {
    struct Case {
        std::string key;
        std::string item;
    };
    // Printable ASCII stands as it is, while control bytes, 0x7F and bytes from 0x80 up become %
    // and two uppercase hex digits. The percent sign is escaped as well, so the key "%41" becomes
    // "%2541" and cannot be confused with an escaped A. The key with a NUL is built with its
    // length, 6, because a plain literal would end at the NUL.
    const Case cases[] = {
        {"coins", "cascade:coins"},
        {"", "cascade:"},
        {"a b~", "cascade:a b~"},
        {"100%", "cascade:100%25"},
        {"%41", "cascade:%2541"},
        {std::string("nul\0in", 6), "cascade:nul%00in"},
        {"tab\there\n", "cascade:tab%09here%0A"},
        {"\x7f", "cascade:%7F"},
        {"ключ", "cascade:%D0%BA%D0%BB%D1%8E%D1%87"},
        {"\xff\xfe", "cascade:%FF%FE"},
    };
    auto store = Open();
    Items expected;
    for (const Case& c : cases) {
        EXPECT_EQ(TextKeyValueStore::ItemName(c.key), c.item);
        store->SetInt(c.key, 12);
        expected[c.item] = "i:12";
    }
    // The text is short yet reads back as the same float: 0.1f is stored as 0.1, not 0.100000001.
    // The f: prefix keeps -3 a float although its text looks like an int, and -0 keeps its sign.
    store->SetFloat("volume", 0.1f);
    store->SetFloat("whole", -3.0f);
    store->SetFloat("zero", -0.0f);
    store->SetFloat("big", 1e20f);
    store->SetFloat("far", -INFINITY);
    store->SetInt("least", INT_MIN);
    expected.insert({{"cascade:volume", "f:0.1"},
                     {"cascade:whole", "f:-3"},
                     {"cascade:zero", "f:-0"},
                     {"cascade:big", "f:1e+20"},
                     {"cascade:far", "f:-inf"},
                     {"cascade:least", "i:-2147483648"}});
    EXPECT_EQ(Stored(), expected);

    // Every key reads back from a reload, under its own name.
    auto reloaded = Open();
    for (const Case& c : cases) {
        EXPECT_EQ(reloaded->GetInt(c.key, -1), 12) << c.item;
    }
    // One store filled its entries call by call, the other from the storage, so equal lists mean
    // the order does not depend on how the values arrived.
    EXPECT_EQ(reloaded->Entries(), store->Entries());
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TextKeyValueStoreTest, ValuesAndKindsComeBackExactlyAfterAReload) {
    // Values where a careless text form loses something: the neighbour of 1 needs nine digits
    // (1.00000012), the subnormals lie below FLT_MIN, and 16777217 has no float of its own, so the
    // literal is already 16777216.
    const float floats[] = {0.1f,
                            -0.0f,
                            0.0f,
                            FLT_MAX,
                            -FLT_MAX,
                            FLT_MIN,
                            1e-30f,
                            INFINITY,
                            std::nextafter(1.0f, 2.0f),
                            16777217.0f,
                            3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            -1.17549421e-38f}; // the largest subnormal, negated
    {
        auto store = Open();
        for (float value : floats) {
            // Naming the key by the bits keeps the two zeros apart: 0.0f goes to "f0" and -0.0f to
            // "f2147483648". Named by value, one could overwrite the other unnoticed.
            store->SetFloat("f" + std::to_string(Bits(value)), value);
        }
        store->SetInt("int", INT_MAX);
        store->SetFloat("kind", 1.0f);
        store->SetInt("kind", 1); // the last Set chooses the kind
    }
    auto store = Open();
    for (float value : floats) {
        const std::string key = "f" + std::to_string(Bits(value));
        EXPECT_EQ(Bits(store->GetFloat(key, 42.0f)), Bits(value)) << value;
        // A float is read as an int only where it is one exactly (3, 2^24).
        const bool whole = std::trunc(value) == value && std::fabs(value) < 2147483648.0f;
        // FLT_MAX and infinity equal their own truncation, so the range test is what sends them to
        // the fallback 42; it also keeps the cast from running on a value no int can hold, which
        // would be undefined. -0.0f counts as whole and reads as 0.
        EXPECT_EQ(store->GetInt(key, 42), whole ? static_cast<int>(value) : 42) << value;
    }
    EXPECT_EQ(store->GetInt("int"), INT_MAX);
    EXPECT_EQ(store->GetInt("kind", -1), 1);
    EXPECT_EQ(Stored().at("cascade:kind"), "i:1");
    EXPECT_EQ(Errors(), 0u);
}

TEST_F(TextKeyValueStoreTest, ItemsOfOthersAreNeverReadChangedOrRemoved) {
    // Near misses of the "cascade:" prefix: another case, no colon, a leading space. The set-aside
    // copy has its own prefix, and its text "i:x" would be logged as damaged if the store judged
    // it.
    const Items others = {
        {"level", "5"},
        {"other:coins", "i:3"},
        {"Cascade:coins", "i:1"},
        {"cascade", "junk"},
        {"cascadecoins", "i:2"},
        {" cascade:coins", "i:4"},
        {"cascade-damaged:old", "i:x"},
    };
    Stored() = others;
    Stored()["cascade:coins"] = "i:9";

    auto store = Open();
    EXPECT_EQ(store->Entries(), (EntryList{{"coins", "9"}}));
    // Keys are always taken as names under the prefix, so this creates "cascade:level" beside the
    // bare "level", and deleting "cascade" below does not touch the item of that name.
    store->SetInt("level", 6);
    store->SetFloat("coins", 0.5f);
    store->DeleteKey("other:coins");
    store->DeleteKey("cascade");
    Items expected = others;
    expected["cascade:coins"] = "f:0.5";
    expected["cascade:level"] = "i:6";
    EXPECT_EQ(Stored(), expected);

    store->DeleteAll();
    EXPECT_EQ(Stored(), others);
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(Errors(), 0u) << "nothing of others is judged either";
}

TEST_F(TextKeyValueStoreTest, DeleteAllAlsoRemovesItemsThisRunCouldNotSee) {
    auto store = Open();
    store->SetInt("coins", 1);
    store->SetInt("level", 2);
    Stored()["cascade:later"] = "i:3"; // written by another page of the game meanwhile
    Stored()["other"] = "x";
    // The removal has to list the storage afresh: "cascade:later" arrived after this store loaded,
    // so going by the store's own keys would leave it behind.
    store->DeleteAll();
    EXPECT_EQ(Stored(), (Items{{"other", "x"}}));

    // A storage that cannot list its keys still removes what this run knows of.
    store->SetInt("coins", 1);
    store->SetInt("level", 2);
    m_Storage->unreadable = true;
    store->DeleteAll();
    EXPECT_EQ(Stored(), (Items{{"other", "x"}}));
    EXPECT_EQ(Errors(), 0u);
}

// --- Damaged items ---------------------------------------------------------------------------

TEST_F(TextKeyValueStoreTest, ADamagedItemIsSetAsideReadsAsMissingAndIsLoggedOnce) {
    struct Case {
        std::string item;
        std::string text;
        std::string key;   // the key it would stand for, read as missing
        std::string shown; // how the log shows item and text, when not as they are
    };
    // The number must fill the whole text after the prefix, with no space, plus sign or suffix,
    // and must fit its type: 2147483648 is one above INT_MAX, and 1e39 is beyond the largest
    // float, about 3.4e38. Names are held to the exact escaped form because two items could
    // otherwise claim one key: "cascade:%41" and "cascade:A" would both mean A.
    const Case cases[] = {
        {"cascade:coins", "i:12x", "coins", ""},
        {"cascade:coins", "i:", "coins", ""},
        {"cascade:coins", "i: 12", "coins", ""},
        {"cascade:coins", "i:+12", "coins", ""},
        {"cascade:coins", "i:1.5", "coins", ""},
        {"cascade:coins", "i:2147483648", "coins", ""},
        {"cascade:coins", "i:-2147483649", "coins", ""},
        {"cascade:coins", "i:99999999999999999999999", "coins", ""},
        {"cascade:coins", "i:1\n2", "coins", "\"cascade:coins\" holds \"i:1%0A2\""},
        {"cascade:volume", "f:", "volume", ""},
        {"cascade:volume", "f:nan", "volume", ""},
        {"cascade:volume", "f:-nan", "volume", ""},
        {"cascade:volume", "f:infinity", "volume", ""},
        {"cascade:volume", "f:1e39", "volume", ""},
        {"cascade:volume", "f:-1e39", "volume", ""},
        {"cascade:volume", "f:0x1p3", "volume", ""},
        {"cascade:volume", "f: 0.5", "volume", ""},
        {"cascade:volume", "f:0.5 ", "volume", ""},
        {"cascade:volume", "f:0.5f", "volume", ""},
        {"cascade:volume", "f:1e", "volume", ""},
        {"cascade:volume", "f:.", "volume", ""},
        {"cascade:volume", "s:hello", "volume", ""},
        {"cascade:volume", "I:12", "volume", ""},
        {"cascade:volume", "12", "volume", ""},
        {"cascade:volume", "", "volume", ""},
        {"cascade:volume", "i", "volume", ""},
        // Names this store would have written otherwise.
        {"cascade:%41", "i:1", "A", ""},
        {"cascade:%d0", "i:1", "\xd0", ""},
        {"cascade:%zz", "i:1", "", ""},
        {"cascade:a%2", "i:1", "a", ""},
        {"cascade:a%", "i:1", "a", ""},
        {"cascade:\xd0\xba", "i:1", "\xd0\xba", ""},
        {"cascade:a\nb", "i:1", "a\nb", "\"cascade:a%0Ab\" holds \"i:1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.item + "\" = \"" + c.text + "\"");
        Log::Clear();
        // The prefix "cascade:" is 8 characters long, so the rest of the name moves over still
        // escaped: "cascade:%41" is kept as "cascade-damaged:%41".
        const std::string copy = "cascade-damaged:" + c.item.substr(8);
        // The sound neighbour must survive the clean-up, and the older copy under the same name
        // must give way to the new damaged text.
        Stored() = {{c.item, c.text}, {"cascade:best", "i:7"}, {copy, "an older copy"}};

        auto store = Open();
        EXPECT_FALSE(store->HasKey(c.key));
        EXPECT_EQ(store->GetInt(c.key, -1), -1);
        EXPECT_EQ(store->GetFloat(c.key, -1.0f), -1.0f);
        EXPECT_EQ(store->Entries(), (EntryList{{"best", "7"}}));
        EXPECT_EQ(Stored(), (Items{{"cascade:best", "i:7"}, {copy, c.text}}));
        // Fatal on failure, since back() on an empty log below would be undefined.
        ASSERT_EQ(Errors(), 1u);
        const std::string& error = Log::Entries().back().text;
        const std::string shown =
            c.shown.empty() ? "\"" + c.item + "\" holds \"" + c.text + "\"" : c.shown;
        EXPECT_NE(error.find(shown), std::string::npos) << error;
        EXPECT_NE(error.find("kept it as \"cascade-damaged:"), std::string::npos) << error;

        // Set aside, it is not found again; the key takes a new value as usual.
        Log::Clear();
        store = Open();
        EXPECT_EQ(Errors(), 0u);
        store->SetInt(c.key, 3);
        // The temporary store sees the 3 without a Flush, so a Set reaches the storage at once
        // when nothing is refused.
        EXPECT_EQ(Open()->GetInt(c.key, -1), 3);
    }
}

TEST_F(TextKeyValueStoreTest, ADamagedItemTheStorageWillNotCopyIsRemovedAndLogged) {
    Stored() = {{"cascade:coins", "i:oops"}, {"cascade:best", "i:7"}};
    // Only writes are refused, so the copy fails while the removal still works. The text is then
    // gone from the storage and the log message is its one remaining record.
    m_Storage->refuseWrites = true;
    auto store = Open();
    EXPECT_EQ(Stored(), (Items{{"cascade:best", "i:7"}}));
    EXPECT_FALSE(store->HasKey("coins"));
    ASSERT_EQ(Errors(), 1u);
    EXPECT_NE(Log::Entries().back().text.find("\"cascade:coins\" holds \"i:oops\""),
              std::string::npos);
    // Both this count and the total are 1, so the refused copy is told in the same message as the
    // damage.
    EXPECT_EQ(Errors("refused a copy"), 1u);
}

TEST_F(TextKeyValueStoreTest, ADamagedItemTheStorageWillNotRemoveStaysUnreadUntilOverwritten) {
    Stored() = {{"cascade:coins", "i:oops"}};
    m_Storage->refuseWrites = true;
    m_Storage->refuseRemovals = true;
    auto store = Open();
    EXPECT_EQ(Stored(), (Items{{"cascade:coins", "i:oops"}}));
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(Errors("refused a copy and refused to remove it"), 1u);

    m_Storage->refuseWrites = false;
    // Removals are still refused here: overwriting the item in place is enough to mend it, and it
    // adds no further error.
    store->SetInt("coins", 4);
    EXPECT_EQ(Stored(), (Items{{"cascade:coins", "i:4"}}));
    EXPECT_EQ(Errors(), 1u);
}

TEST_F(TextKeyValueStoreTest, TheLogShowsTheStartOfALongDamagedText) {
    // The text is 2 + 100 + 4 = 106 bytes, so the log shows "i:" with 62 sevens and then dots. The
    // other text is exactly 64 bytes, the longest shown whole. Both are damaged because the
    // numbers overflow an int.
    const std::string text = "i:" + std::string(100, '7') + "tail";
    const std::string fits = "i:" + std::string(62, '8');
    Stored() = {{"cascade:coins", text}, {"cascade:level", fits}};
    // The returned store is dropped at once: loading alone finds, copies and logs the damaged
    // items.
    Open();
    ASSERT_EQ(Errors(), 2u);
    EXPECT_EQ(Errors("\"" + text.substr(0, 64) + "...\""), 1u);
    EXPECT_EQ(Errors("tail"), 0u);
    EXPECT_EQ(Errors("\"" + fits + "\""), 1u) << "64 bytes are shown whole";
    EXPECT_EQ(Stored().at("cascade-damaged:coins"), text) << "the copy is whole";
}

// A value set to what the store holds, of the same kind, writes nothing: the game sets its
// counters whether or not they changed, and every write is a call into the page's storage.
TEST_F(TextKeyValueStoreTest, OnlyAValueThatChangesIsWritten) {
    using Writes = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(TextKeyValueStore&)> set;
        // Names of the items the storage was asked to write, in order. Refused attempts count too,
        // as the last case shows.
        Writes writes;
    };
    // Sameness covers kind and bits, not just the number: 7 as a float replaces the int 7, and -0
    // replaces 0 although == calls them equal. A new key is written even at 0, the value a missing
    // key might read as.
    const std::vector<Case> cases = {
        {"the int it holds", [](auto& store) { store.SetInt("coins", 7); }, {}},
        {"the float it holds", [](auto& store) { store.SetFloat("volume", 0.5f); }, {}},
        {"another int", [](auto& store) { store.SetInt("coins", 8); }, {"cascade:coins"}},
        {"another float", [](auto& store) { store.SetFloat("volume", 0.25f); }, {"cascade:volume"}},
        {"an int's number as a float",
         [](auto& store) { store.SetFloat("coins", 7.0f); },
         {"cascade:coins"}},
        {"a float's number as an int",
         [](auto& store) { store.SetInt("level", 3); },
         {"cascade:level"}},
        {"zero of the other sign",
         [](auto& store) { store.SetFloat("zero", -0.0f); },
         {"cascade:zero"}},
        {"a new key at the fallback",
         [](auto& store) { store.SetInt("fresh", 0); },
         {"cascade:fresh"}},
        {"a new value set again",
         [](auto& store) {
             store.SetInt("coins", 8);
             store.SetInt("coins", 8);
         },
         {"cascade:coins"}},
        {"a refused value set again",
         [this](auto& store) {
             // The first attempt is refused, so the store answers 8 while the storage still holds
             // 7. The same value must therefore be written once more; comparing with the store's
             // own value alone would skip it. The third call finds 8 saved and writes nothing,
             // which makes two attempts.
             m_Storage->refuseWrites = true;
             store.SetInt("coins", 8);
             m_Storage->refuseWrites = false;
             store.SetInt("coins", 8);
             store.SetInt("coins", 8);
         },
         {"cascade:coins", "cascade:coins"}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        Stored() = {{"cascade:coins", "i:7"},
                    {"cascade:volume", "f:0.5"},
                    {"cascade:level", "f:3"},
                    {"cascade:zero", "f:0"}};
        auto store = Open();
        // The list lives in the shared storage, so it still holds the previous case's writes until
        // cleared.
        m_Storage->writes.clear();
        entry.set(*store);
        EXPECT_EQ(m_Storage->writes, entry.writes);
    }
    // The storage is reset for each case, so this looks at the result of the last one, the refused
    // write.
    EXPECT_EQ(Stored().at("cascade:coins"), "i:8") << "the retried write reached the storage";
}

// --- Writes the storage refuses --------------------------------------------------------------

TEST_F(TextKeyValueStoreTest, ARefusedWriteIsLoggedOnceAndTheValueHoldsForTheRun) {
    Stored() = {{"cascade:coins", "i:1"}, {"cascade:level", "i:2"}};
    auto store = Open();
    m_Storage->refuseWrites = true;
    store->SetInt("coins", 5);
    store->SetFloat("volume", 0.5f);
    store->SetInt("coins", 6);
    EXPECT_EQ(store->GetInt("coins"), 6);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    // For now the two sides differ: the store answers 6 and 0.5 while the storage keeps its old
    // items.
    EXPECT_EQ(Stored(), (Items{{"cascade:coins", "i:1"}, {"cascade:level", "i:2"}}));
    ASSERT_EQ(Errors(), 1u);
    EXPECT_EQ(Errors("refused to save \"cascade:coins\""), 1u);

    m_Storage->refuseRemovals = true;
    store->DeleteKey("level");
    EXPECT_FALSE(store->HasKey("level"));
    EXPECT_EQ(Errors(), 1u) << "still the same refusal";

    // Once a write succeeds, the next refusal is news again.
    m_Storage->refuseWrites = false;
    // A successful write ends the run of refusals, which is what lets the refused removal below be
    // logged as a second error.
    store->SetInt("level", 3);
    EXPECT_EQ(Stored().at("cascade:level"), "i:3");
    EXPECT_EQ(Errors(), 1u);
    store->DeleteKey("coins");
    ASSERT_EQ(Errors(), 2u);
    EXPECT_EQ(Errors("refused to remove \"cascade:coins\""), 1u);
    EXPECT_FALSE(store->HasKey("coins"));

    // A reload finds what the storage took.
    m_Storage->refuseRemovals = false;
    // The refused removal of "coins" never took effect, so its old value 1 returns. "volume" is
    // missing because neither Retry nor Flush ran after its write was refused.
    EXPECT_EQ(Open()->Entries(), (EntryList{{"coins", "1"}, {"level", "3"}}));
}

// A storage full for a while (a page's quota): what it refused is tried again, in the order the
// store keeps, until it takes it; meanwhile the store says why it cannot save.
TEST_F(TextKeyValueStoreTest, RefusedWritesAreTriedAgainUntilTheStorageTakesThem) {
    Stored() = {{"cascade:coins", "i:1"}, {"cascade:level", "i:2"}};
    auto store = Open();
    m_Storage->refuseWrites = true;
    m_Storage->refuseRemovals = true;
    // One changed value, one new key and one deletion are left pending, so the retry has to repeat
    // removals as well as writes.
    store->SetInt("level", 3);
    store->SetFloat("volume", 0.5f);
    store->DeleteKey("coins");
    EXPECT_NE(store->SavingTrouble().find("refuses writes"), std::string::npos);
    EXPECT_FALSE(store->Flush());
    EXPECT_TRUE(store->SavingTrouble().starts_with(store->UnsavedReason()));
    for (int frame = 0; frame < 3 * TextKeyValueStore::c_RetryFrames; ++frame) {
        store->Retry();
    }
    EXPECT_EQ(Stored(), (Items{{"cascade:coins", "i:1"}, {"cascade:level", "i:2"}}));

    m_Storage->refuseWrites = false;
    m_Storage->refuseRemovals = false;
    // Starts at 1 to make one call fewer than a full wait. The loop above ran a whole multiple of
    // the wait, so the count begins anew here and the single Retry further down is the call that
    // tries again.
    for (int frame = 1; frame < TextKeyValueStore::c_RetryFrames; ++frame) {
        store->Retry();
    }
    EXPECT_EQ(Stored().at("cascade:level"), "i:2") << "not before its frame";
    store->Retry();
    EXPECT_EQ(Stored(), (Items{{"cascade:level", "i:3"}, {"cascade:volume", "f:0.5"}}));
    EXPECT_EQ(store->SavingTrouble(), "");
    EXPECT_TRUE(store->Flush());
    EXPECT_EQ(Log::Count(LogLevel::Info, "takes writes again"), 1u);
    EXPECT_EQ(Open()->Entries(), (EntryList{{"level", "3"}, {"volume", "0.5"}}));
}

// A write the storage takes at last replaces what it refused: a later retry must not bring the
// older value back, and a flush at the end of the run saves what is still held.
TEST_F(TextKeyValueStoreTest, AWriteTakenLaterWinsOverTheRefusedOneAndAFlushSavesTheRest) {
    auto store = Open();
    m_Storage->refuseWrites = true;
    store->SetInt("level", 3);
    store->SetInt("coins", 9);
    m_Storage->refuseWrites = false;
    // This write succeeds while the refused 3 is still pending for the same key and must cancel
    // it. "coins" has no later write, so the Flush has to deliver its 9.
    store->SetInt("level", 4);
    EXPECT_TRUE(store->Flush());
    // Two full waits give a leftover 3 its chance to overwrite the 4, which the check below would
    // reveal.
    for (int frame = 0; frame < 2 * TextKeyValueStore::c_RetryFrames; ++frame) {
        store->Retry();
    }
    EXPECT_EQ(Stored(), (Items{{"cascade:coins", "i:9"}, {"cascade:level", "i:4"}}));
}

TEST_F(TextKeyValueStoreTest, ADisabledStorageGivesAStoreForThisRunOnly) {
    Stored() = {{"cascade:coins", "i:1"}};
    m_Storage->unreadable = true;
    m_Storage->refuseWrites = true;
    m_Storage->refuseRemovals = true;
    // A storage that cannot be listed opens as an empty store without an error; the first refused
    // write is what gets logged, and the later refusals stay silent.
    auto store = Open();
    EXPECT_TRUE(store->Entries().empty());
    EXPECT_EQ(Errors(), 0u);
    store->SetInt("coins", 5);
    store->SetFloat("volume", 0.25f);
    store->DeleteKey("volume");
    store->DeleteAll();
    store->SetInt("level", 2);
    EXPECT_EQ(store->Entries(), (EntryList{{"level", "2"}}));
    EXPECT_EQ(Errors(), 1u);
    EXPECT_EQ(Stored(), (Items{{"cascade:coins", "i:1"}}));
}

TEST_F(TextKeyValueStoreTest, ANotANumberIsRefusedAndTheOldValueKept) {
    auto store = Open();
    store->SetFloat("volume", 0.5f);
    // Saved as text, a NaN would come back as a damaged item on the next load, so it is turned
    // away at the Set. Unlike storage refusals, each one is logged, which gives the two errors
    // counted below.
    store->SetFloat("volume", NAN);
    store->SetFloat("fresh", -NAN);
    EXPECT_EQ(store->GetFloat("volume"), 0.5f);
    EXPECT_FALSE(store->HasKey("fresh"));
    EXPECT_EQ(Stored(), (Items{{"cascade:volume", "f:0.5"}}));
    EXPECT_EQ(Errors("\"volume\": the value is not a number"), 1u);
    EXPECT_EQ(Errors(), 2u);
}

// Random Sets and Deletes, with the storage refusing at times and the page reloaded at times:
// the store always answers what a MemoryStore given the same calls answers, and a reload finds
// what the storage took.
TEST_F(TextKeyValueStoreTest, MatchesTheMemoryStoreOverRandomOperationsRefusalsAndReloads) {
    // Names that are easy to mix up or cut short: two that differ in case, one with a percent
    // sign, an empty one, and a single NUL byte that needs its explicit length.
    const std::string keys[] = {"coins", "Coins", "volume", "100%", "", std::string("\0", 1)};
    // The fixed seed makes a failure repeat on the same standard library. Another library may draw
    // different ints, as the standard leaves the distribution's algorithm open.
    std::mt19937 rng(20240612);
    std::uniform_int_distribution<int> anyInt(INT_MIN, INT_MAX);
    MemoryStore expected; // what this run answers
    MemoryStore saved;    // what the storage holds
    auto store = Open();
    for (int step = 0; step < 400; ++step) {
        const std::string& key = keys[rng() % std::size(keys)];
        // Writes and removals are switched together below, so this one flag tells for both whether
        // the storage takes the change.
        const bool refused = m_Storage->refuseWrites;
        // Out of 24: 8 set an int, 7 set a float, 4 delete a key, 1 deletes everything, 2 switch
        // the refusals and 2 reload.
        const unsigned op = rng() % 24;
        if (op < 8) {
            const int value = anyInt(rng);
            // While the storage refuses, the null entry leaves the saved model alone and only the
            // model of this run changes. That fits because the test calls neither Retry nor Flush,
            // which would deliver refused changes later.
            for (engine::SettingsStore* s : {&expected, refused ? nullptr : &saved}) {
                if (s) {
                    s->SetInt(key, value);
                }
            }
            store->SetInt(key, value);
        } else if (op < 15) {
            // Random bits reach infinities, subnormals and both zeros. NaN is swapped for 0.5
            // because the store under test refuses it and keeps the old value.
            float value = std::bit_cast<float>(static_cast<std::uint32_t>(rng()));
            value = std::isnan(value) ? 0.5f : value;
            for (engine::SettingsStore* s : {&expected, refused ? nullptr : &saved}) {
                if (s) {
                    s->SetFloat(key, value);
                }
            }
            store->SetFloat(key, value);
        } else if (op < 19) {
            for (engine::SettingsStore* s : {&expected, refused ? nullptr : &saved}) {
                if (s) {
                    s->DeleteKey(key);
                }
            }
            store->DeleteKey(key);
        } else if (op < 20) {
            for (engine::SettingsStore* s : {&expected, refused ? nullptr : &saved}) {
                if (s) {
                    s->DeleteAll();
                }
            }
            store->DeleteAll();
        } else if (op < 22) {
            m_Storage->refuseWrites = !refused;
            m_Storage->refuseRemovals = !refused;
        } else {
            store = Open();
            // A reload forgets what the storage refused, so this run's model falls back to the
            // saved one.
            expected = saved;
        }
        ASSERT_EQ(store->Entries(), expected.Entries()) << "after step " << step;
        for (const std::string& k : keys) {
            ASSERT_EQ(store->HasKey(k), expected.HasKey(k)) << "after step " << step;
            ASSERT_EQ(store->GetInt(k, -7), expected.GetInt(k, -7)) << "after step " << step;
            // Compared by bits so that a zero with the wrong sign is caught; the fallback -7
            // stands for a missing key on both sides.
            ASSERT_EQ(Bits(store->GetFloat(k, -7.0f)), Bits(expected.GetFloat(k, -7.0f)))
                << "after step " << step;
        }
    }
    // Refusals do log errors here, so the total may be above zero; what must not appear is an item
    // of the store's own making judged damaged at a reload.
    EXPECT_EQ(Errors("damaged"), 0u);
}

} // namespace
