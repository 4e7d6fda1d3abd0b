#pragma once

#include "engine/core/SettingsStore.h"
#include "engine/core/StoreText.h"

#include <map>
#include <variant>

namespace engine {

// A settings store that lives in memory only: for tests and for runs that must not touch disk.
class MemoryStore final : public SettingsStore {
public:
    int GetInt(std::string_view key, int fallback = 0) const override;
    float GetFloat(std::string_view key, float fallback = 0.0f) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, std::string>> Entries() const override;

    // The value `key` holds, of its own kind; null when missing.
    const std::variant<int, float>* Find(std::string_view key) const;

private:
    std::map<std::string, std::variant<int, float>, std::less<>> m_Values;
    StoreKinds m_Kinds;
};

} // namespace engine
