#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The key-value settings store: a handful of named ints and floats that survive restarts.
//
// Every Set is committed when it returns, unless a batch is open (StoreBatch): then the batch's
// writes are committed together when it closes. A store that may be busy or failing (a file)
// holds what it cannot commit and answers reads with it, commits it on a later Retry, and never
// makes the caller wait. A Set of the value a key already holds writes nothing. A key holds one
// kind of value: Get of the other kind answers the value when it converts exactly (a float 4.0
// read as the int 4, with one warning for the key; StoreKinds), the fallback otherwise. Reads
// never fail: a missing key yields the fallback. Keys are opaque text and never change what the
// backend executes.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    virtual float GetFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Every key with its value as text ("12", "0.5"), sorted by key; for diagnostics.
    virtual std::vector<std::pair<std::string, std::string>> Entries() const = 0;

    // Opens and closes a batch (use StoreBatch): batches nest, and the writes made from the
    // first open to the last close are one commit. A store that commits nothing costly does
    // nothing here.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}

    // Called once a frame: a store holding writes it could not commit tries them again when
    // due, without waiting.
    virtual void Retry() {}
    // Commits what is held, waiting a moment for a busy store (for the end of a run). True when
    // every write made so far is saved.
    virtual bool Flush() { return true; }
    // Why writes are not saved, after a Flush that answered false.
    virtual std::string UnsavedReason() const { return {}; }
    // Why writes are held back for now and what becomes of them, in words for the player, once
    // that has lasted long enough to tell (a lock held a moment is not worth it); empty while
    // every write is saved.
    virtual std::string SavingTrouble() const { return {}; }
};

// Groups the writes made while it lives into one commit of `store`; a kill of the process
// before it ends loses them all, never part of them.
class StoreBatch {
public:
    explicit StoreBatch(SettingsStore& store)
        : m_Store(store) {
        m_Store.BeginBatch();
    }
    ~StoreBatch() { m_Store.EndBatch(); }
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;

private:
    SettingsStore& m_Store;
};

} // namespace engine
