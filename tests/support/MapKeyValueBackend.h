#pragma once

#include "engine/core/TextKeyValueBackend.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

// What a MapKeyValueBackend holds, shared with the test so that it outlives a store and a new
// store can be opened over it. The switches make it behave like a full or disabled page storage.
struct KeyValueItems {
    std::map<std::string, std::string, std::less<>> items;
    bool refuseWrites = false;       // SetItem answers false, as a full storage does
    bool refuseRemovals = false;     // RemoveItem answers false
    bool unreadable = false;         // Keys and GetItem answer nothing, as a disabled storage does
    std::vector<std::string> writes; // the item of every SetItem asked, refused ones too
};

// A page storage in a map, for tests of TextKeyValueStore.
class MapKeyValueBackend final : public engine::TextKeyValueBackend {
public:
    explicit MapKeyValueBackend(std::shared_ptr<KeyValueItems> items)
        : m_Items(std::move(items)) {}

    std::optional<std::string> GetItem(std::string_view key) const override {
        auto it = m_Items->items.find(key);
        if (m_Items->unreadable || it == m_Items->items.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    bool SetItem(std::string_view key, std::string_view value) override {
        EXPECT_EQ(key.find('\0'), std::string_view::npos) << "a key with a NUL byte";
        EXPECT_EQ(value.find('\0'), std::string_view::npos) << "a value with a NUL byte";
        m_Items->writes.emplace_back(key);
        if (m_Items->refuseWrites) {
            return false;
        }
        m_Items->items.insert_or_assign(std::string(key), std::string(value));
        return true;
    }
    bool RemoveItem(std::string_view key) override {
        if (m_Items->refuseRemovals) {
            return false;
        }
        auto it = m_Items->items.find(key);
        if (it != m_Items->items.end()) {
            m_Items->items.erase(it);
        }
        return true;
    }
    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (const auto& [key, value] : m_Items->items) {
            keys.push_back(key);
        }
        if (m_Items->unreadable) {
            keys.clear();
        }
        // Reversed, so that no store relies on the storage listing its keys sorted.
        return {keys.rbegin(), keys.rend()};
    }

private:
    std::shared_ptr<KeyValueItems> m_Items;
};

} // namespace test
