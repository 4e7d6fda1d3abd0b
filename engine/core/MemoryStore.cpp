/*
 * Keeps int and float settings in an ordered map, one variant per key, so a value stays in the
 * kind it was last set with. Reads in the other kind go through m_Kinds, and the caller's fallback
 * answers for a missing key or a conversion that yields nothing.
 */
#include "engine/core/MemoryStore.h"

#include "engine/core/StoreText.h"

namespace engine {

int MemoryStore::GetInt(std::string_view key, int fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return fallback;
    }
    if (const float* held = std::get_if<float>(&it->second)) {
        return m_Kinds.AsInt(key, *held).value_or(fallback);
    }
    // Not a float, so the variant holds an int and this get cannot throw.
    return std::get<int>(it->second);
}

float MemoryStore::GetFloat(std::string_view key, float fallback) const {
    auto it = m_Values.find(key);
    if (it == m_Values.end()) {
        return fallback;
    }
    if (const int* held = std::get_if<int>(&it->second)) {
        return m_Kinds.AsFloat(key, *held).value_or(fallback);
    }
    return std::get<float>(it->second);
}

void MemoryStore::SetInt(std::string_view key, int value) {
    // Overwrites the kind along with the value: after SetFloat then SetInt, GetFloat takes the
    // conversion path.
    m_Values[std::string(key)] = value;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    m_Values[std::string(key)] = value;
}

// The pointer stays good while other keys come and go, until this key is deleted.
const std::variant<int, float>* MemoryStore::Find(std::string_view key) const {
    const auto it = m_Values.find(key);
    return it == m_Values.end() ? nullptr : &it->second;
}

bool MemoryStore::HasKey(std::string_view key) const {
    return m_Values.contains(key);
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = m_Values.find(key);
    if (it != m_Values.end()) {
        m_Values.erase(it);
    }
}

void MemoryStore::DeleteAll() {
    m_Values.clear();
}

std::vector<std::pair<std::string, std::string>> MemoryStore::Entries() const {
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& [key, value] : m_Values) {
        entries.emplace_back(key, std::visit([](auto v) { return StoreValueText(v); }, value));
    }
    return entries;
}

} // namespace engine
