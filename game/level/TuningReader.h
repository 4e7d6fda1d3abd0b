#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "game/level/IntRange.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Reads one JSON object of a tuning file field by field, for the tuning file loaders.
//
// Every value keeps its JSON path ("PackageByStep[2].Packages[0].Proba"), so that a value of
// the wrong type throws a TuningError naming the file, the field, what was expected and what
// was found. An absent field leaves its destination as it was (its default, or the value a
// band overrides). Fields that were never read are reported by CheckUnknownFields, so that a
// misspelt name does not silently fall back to a default.
class TuningReader {
public:
    // What CheckUnknownFields does with a field nobody asked for.
    enum class UnknownFields {
        // A warning in the log: the file still loads.
        Warn,
        // A TuningError: where a field exists only to override a known one (a level band).
        Reject,
    };

    // The largest tuning file read: the shipped ones hold a few kB, so a file past this is not
    // one (a device, a log written over it) and is refused before it fills the memory.
    static constexpr std::size_t c_MaxFileBytes = 4 * 1024 * 1024;

    // The JSON of a tuning file: throws TuningError when it is not a regular file (a folder, a
    // FIFO: named as such), holds more than c_MaxFileBytes, cannot be read or is not JSON,
    // including numbers no double holds (1e999) and nesting deeper than 64 arrays and objects.
    static nlohmann::json ParseFile(const std::filesystem::path& path);
    // `file` names the text in messages.
    static nlohmann::json ParseText(std::string_view text, const std::string& file);

    // Reads `value`, found at `path` ("" for the top of the file) in `file`; throws when it is
    // not an object. Keeps references to both: they must outlive the reader.
    TuningReader(const std::string& file, const nlohmann::json& value, std::string path,
                 UnknownFields unknown = UnknownFields::Warn);
    // A reader of an object nested in this one, at `path`, with the same file and policy.
    TuningReader Nested(const nlohmann::json& value, std::string path) const {
        return TuningReader(m_File, value, std::move(path), m_Unknown);
    }

    void Read(const char* key, int& out);
    void Read(const char* key, float& out);
    void Read(const char* key, bool& out);
    void Read(const char* key, std::vector<int>& out);
    // [r, g, b, a], each in [0, 1].
    void Read(const char* key, engine::Color& out);
    // {"Min": .., "Max": .., "SavedValue": ..}; absent members keep their values.
    void Read(const char* key, IntRange& out);
    // [{"Time": t, "Color": [r, g, b, a]}, ...], times in [0, 1] and never decreasing.
    void Read(const char* key, engine::Gradient& out);
    // [{"Time": t, "Value": v}, ...], times in [0, 1] and never decreasing.
    void Read(const char* key, engine::AnimationCurve& out);

    // The value under `key` or null when absent; the key counts as read.
    const nlohmann::json* Find(const char* key);
    // The array under `key` or null when absent; throws when it is not an array.
    const nlohmann::json* FindArray(const char* key);

    const std::string& File() const { return m_File; }
    // The JSON path of a member of this object.
    std::string PathOf(const char* key) const;
    static std::string ItemPath(const std::string& arrayPath, std::size_t index);

    // Each member of this object that no Read or Find asked for: one warning in the log for
    // each (Warn), or a TuningError for the first (Reject).
    void CheckUnknownFields() const;

    // The offending value as it reads in the file.
    static std::string Describe(const nlohmann::json& value);
    // A float as messages show it: 0.1 reads "0.1".
    static std::string Describe(float value);

private:
    // Conversions of one value at `path`, throwing TuningError on a wrong type.
    static int AsInt(const std::string& file, const std::string& path, const nlohmann::json& value);
    static float AsFloat(const std::string& file, const std::string& path,
                         const nlohmann::json& value);
    static engine::Color AsColor(const std::string& file, const std::string& path,
                                 const nlohmann::json& value);
    // The keys of a gradient or curve: each an object whose "Time" is in [0, 1] and not below
    // the previous key's, read by `readKey` (which reads the rest of the key).
    template <class Key, class ReadKey>
    std::vector<Key> ReadKeys(const char* key, ReadKey readKey);

    const std::string& m_File;
    const nlohmann::json& m_Value;
    std::string m_Path;
    UnknownFields m_Unknown;
    std::set<std::string, std::less<>> m_Known;
};
