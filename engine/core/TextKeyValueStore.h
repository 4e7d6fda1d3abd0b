#pragma once

#include "engine/core/MemoryStore.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TextKeyValueBackend.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

// The settings store over a text key-value storage: on the web, the page's local storage
// (engine/platform/LocalStorageBackend.h).
//
// Each setting is one item: "cascade:<key>" holds "i:<int>" or "f:<float>", the float in its
// shortest text that reads back to the same float. In the item's name, key bytes outside
// printable ASCII, and '%', are written as %XX, so that any key survives a storage of text.
// Items without the "cascade:" prefix belong to other programs of the same page or origin: they
// are never read, changed or removed.
//
// The items are read once, when the store is made; from then on the store answers from memory
// and writes every Set (of a value not already held) and Delete through to the storage before
// it returns. A damaged item (an unknown kind, text that does not read as its kind, an int out
// of range, a name this store would not write) reads as missing: it is moved to
// "cascade-damaged:<name after the prefix>" for a person to look at (only removed, if the storage
// refuses the copy), with one error in the engine log naming the item and its text. A write the
// storage refuses (full, or disabled) is logged once, and not again until a write succeeds; the
// value still holds for this run, and the refused writes are tried again every c_RetryFrames
// calls of Retry (once a frame) until the storage takes them. Nothing here throws.
class TextKeyValueStore final : public SettingsStore {
public:
    static constexpr std::string_view c_Prefix = "cascade:";
    static constexpr std::string_view c_DamagedPrefix = "cascade-damaged:";
    // Calls of Retry (frames) between two tries of the writes the storage refused.
    static constexpr int c_RetryFrames = 15;

    // Reads the settings held in `backend` (not null), which the store then owns.
    explicit TextKeyValueStore(std::unique_ptr<TextKeyValueBackend> backend);

    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetInt(std::string_view key, int value) override;
    // A NaN has no text that reads back: it is refused with an error and the old value kept.
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Removes every item under the prefix, also ones this run could not read; nothing else.
    void DeleteAll() override;
    std::vector<std::pair<std::string, std::string>> Entries() const override;
    void Retry() override;
    bool Flush() override;
    std::string UnsavedReason() const override;
    std::string SavingTrouble() const override;

    // The storage item that holds `key`: the prefix and the key as written in item names.
    static std::string ItemName(std::string_view key);

private:
    void Load();
    void SetAside(const std::string& item, const std::string& text, std::string_view problem);
    void Save(std::string_view key, const std::string& text);
    void Remove(const std::string& item);
    // Notes whether the storage took the write of `item` (`text`, or none for a removal): a
    // refused one is kept to try again.
    void Settle(const std::string& item, std::optional<std::string> text, bool done,
                std::string_view action);
    void TryUnsaved();
    // Logs a refused write, once until a write succeeds again.
    void Report(bool done, std::string_view action, std::string_view item);

    std::unique_ptr<TextKeyValueBackend> m_Backend;
    MemoryStore m_Values;
    bool m_Refusing = false;
    // Writes the storage refused, by item: the text, or none for a removal.
    std::map<std::string, std::optional<std::string>, std::less<>> m_Unsaved;
    int m_FramesSinceRetry = 0;
};

} // namespace engine
