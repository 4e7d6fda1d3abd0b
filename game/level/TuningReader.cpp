/*
 * Parses tuning JSON under a depth limit and converts its members to game types with checks. Text
 * goes through DepthLimitedParser into a DOM; a TuningReader then walks one object of it, and each
 * Read goes through Find, which notes the key as known. CheckUnknownFields compares those notes
 * with the members really there, so it belongs after the last Read. Nested objects get readers of
 * their own with a longer path, and every failure leaves as a TuningError.
 */
#include "game/level/TuningReader.h"

#include "engine/core/Log.h"
#include "engine/core/RegularFile.h"
#include "game/level/TuningError.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

using nlohmann::json;

json TuningReader::ParseFile(const std::filesystem::path& path) {
    const std::string file = path.string();
    std::string text;
    std::string reason;
    // `reason` follows the file name directly in the message, since the empty field marks a
    // problem of the whole file.
    if (!engine::ReadRegularFile(path, c_MaxFileBytes, text, reason)) {
        throw TuningError(file, "", reason);
    }
    return ParseText(text, file);
}

namespace {

// Builds the DOM like json::parse, but stops a file that nests arrays and objects deeper than
// c_MaxDepth (so that nothing later recurses through it) and reports every parse error,
// numbers out of range included, as a TuningError with its line and column.
class DepthLimitedParser {
public:
    // The deepest tuning file ships 5 levels (a theme's gradient key's colour); 64 leaves room
    // for any hand-written layout while keeping recursion over the value shallow.
    static constexpr std::size_t c_MaxDepth = 64;

    DepthLimitedParser(json& root, std::string_view text, const std::string& file)
        : m_Builder(root)
        , m_Text(text)
        , m_File(file) {}

    // The names and signatures from here to parse_error are the ones nlohmann's SAX interface
    // calls. Each event is passed on to the library's own DOM builder; only nesting and errors are
    // handled here.
    bool null() { return m_Builder.null(); }
    bool boolean(bool value) { return m_Builder.boolean(value); }
    bool number_integer(json::number_integer_t value) { return m_Builder.number_integer(value); }
    bool number_unsigned(json::number_unsigned_t value) { return m_Builder.number_unsigned(value); }
    bool number_float(json::number_float_t value, const json::string_t& text) {
        return m_Builder.number_float(value, text);
    }
    bool string(json::string_t& value) { return m_Builder.string(value); }
    bool binary(json::binary_t& value) { return m_Builder.binary(value); }
    bool start_object(std::size_t size) {
        // Counted before the builder sees it, so a level past the limit is never built.
        Enter();
        return m_Builder.start_object(size);
    }
    bool key(json::string_t& value) { return m_Builder.key(value); }
    bool end_object() {
        --m_Depth;
        return m_Builder.end_object();
    }
    bool start_array(std::size_t size) {
        Enter();
        return m_Builder.start_array(size);
    }
    bool end_array() {
        --m_Depth;
        return m_Builder.end_array();
    }
    // Throws instead of returning false, which is why ParseText has no result of sax_parse to
    // check.
    [[noreturn]] bool parse_error(std::size_t position, const std::string& token,
                                  const json::exception& error) {
        // Drop the library's "[json.exception.parse_error.101] " prefix; keep line and column.
        std::string what = error.what();
        if (const auto end = what.find("] "); end != std::string::npos) {
            what.erase(0, end + 2);
        }
        if (dynamic_cast<const json::out_of_range*>(&error)) {
            // A number too large for a double ("1e999"); the library's message has no position.
            what = "number out of range at " + LineAndColumn(position) + ", got " + token;
        }
        throw TuningError(m_File, "", "is not valid JSON: " + what);
    }

private:
    // "line 3, column 14" of the character before byte `position`, as the library counts.
    std::string LineAndColumn(std::size_t position) const {
        const std::string_view read = m_Text.substr(0, position);
        const std::size_t line =
            static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
        const std::size_t lineStart = read.rfind('\n');
        const std::size_t column =
            lineStart == std::string_view::npos ? read.size() : read.size() - lineStart - 1;
        return "line " + std::to_string(line + 1) + ", column " + std::to_string(column);
    }

    void Enter() {
        // Depth 64 passes and the 65th open array or object throws. Siblings do not add up,
        // because each end event takes its level off again.
        if (++m_Depth > c_MaxDepth) {
            throw TuningError(m_File, "",
                              "nests arrays and objects too deeply: they must be at most " +
                                  std::to_string(c_MaxDepth) + " levels deep");
        }
    }

    // Comes from the library's detail namespace, which is not its public interface, so check this
    // class when nlohmann/json is updated.
    nlohmann::detail::json_sax_dom_parser<json> m_Builder;
    std::string_view m_Text;
    // A reference, like the view above: the text and the file name must outlive the parser, which
    // holds as it lives only inside ParseText.
    const std::string& m_File;
    // Arrays and objects open at this point of the text.
    std::size_t m_Depth = 0;
};

} // namespace

json TuningReader::ParseText(std::string_view text, const std::string& file) {
    json root;
    DepthLimitedParser parser(root, text, file);
    json::sax_parse(text.begin(), text.end(), &parser);
    return root;
}

TuningReader::TuningReader(const std::string& file, const json& value, std::string path,
                           UnknownFields unknown)
    : m_File(file)
    , m_Value(value)
    , m_Path(std::move(path))
    , m_Unknown(unknown) {
    // Tests m_Path and not `path`, which has been moved from by now. Find and CheckUnknownFields
    // rely on the value being an object.
    if (!m_Value.is_object()) {
        if (m_Path.empty()) {
            throw TuningError(m_File, "", "must hold a JSON object, got " + Describe(m_Value));
        }
        throw TuningError(m_File, m_Path, "must be a JSON object, got " + Describe(m_Value));
    }
}

// The key is noted even when the member is absent, which does no harm because CheckUnknownFields
// walks only members that exist. A member holding JSON null is present: it comes back as a
// pointer, so a Read of it throws on the type instead of keeping the default. The pointer leads
// into the document and is valid only as long as that is.
const json* TuningReader::Find(const char* key) {
    m_Known.emplace(key);
    const auto found = m_Value.find(key);
    return found == m_Value.end() ? nullptr : &*found;
}

const json* TuningReader::FindArray(const char* key) {
    const json* value = Find(key);
    if (value && !value->is_array()) {
        throw TuningError(m_File, PathOf(key), "must be a JSON array, got " + Describe(*value));
    }
    return value;
}

void TuningReader::Read(const char* key, int& out) {
    if (const json* value = Find(key)) {
        out = AsInt(m_File, PathOf(key), *value);
    }
}

void TuningReader::Read(const char* key, float& out) {
    if (const json* value = Find(key)) {
        out = AsFloat(m_File, PathOf(key), *value);
    }
}

void TuningReader::Read(const char* key, bool& out) {
    if (const json* value = Find(key)) {
        if (!value->is_boolean()) {
            throw TuningError(m_File, PathOf(key),
                              "must be true or false, got " + Describe(*value));
        }
        out = value->get<bool>();
    }
}

void TuningReader::Read(const char* key, std::vector<int>& out) {
    if (const json* array = FindArray(key)) {
        const std::string path = PathOf(key);
        // A list that is present replaces the old one entirely; an empty array leaves no items.
        out.clear();
        for (std::size_t i = 0; i < array->size(); ++i) {
            out.push_back(AsInt(m_File, ItemPath(path, i), (*array)[i]));
        }
    }
}

void TuningReader::Read(const char* key, engine::Color& out) {
    if (const json* value = Find(key)) {
        out = AsColor(m_File, PathOf(key), *value);
    }
}

void TuningReader::Read(const char* key, IntRange& out) {
    if (const json* value = Find(key)) {
        TuningReader range = Nested(*value, PathOf(key));
        range.Read("Min", out.Min);
        range.Read("Max", out.Max);
        // SavedValue is reached through accessors, so it goes through a local that starts at the
        // current value; an absent member then writes the same value back.
        int saved = out.SavedValue();
        range.Read("SavedValue", saved);
        out.SavedValue(saved);
        range.CheckUnknownFields();
    }
}

// Shared by the gradient and curve Reads below; as a private template used only here, it can be
// defined in this file. An absent array and an empty one both give no keys, so callers must tell
// them apart themselves.
template <class Key, class ReadKey>
std::vector<Key> TuningReader::ReadKeys(const char* key, ReadKey readKey) {
    std::vector<Key> keys;
    const json* array = FindArray(key);
    if (!array) {
        return keys;
    }
    const std::string path = PathOf(key);
    for (std::size_t i = 0; i < array->size(); ++i) {
        TuningReader reader = Nested((*array)[i], ItemPath(path, i));
        Key entry;
        reader.Read("Time", entry.time);
        readKey(reader, entry);
        reader.CheckUnknownFields();
        if (!(entry.time >= 0.0f && entry.time <= 1.0f)) {
            throw TuningError(m_File, reader.PathOf("Time"),
                              "must be between 0 and 1, got " + Describe(entry.time));
        }
        // Equal times pass, so 0, 0.5, 0.5, 1 is accepted, while 0.4 after 0.5 throws.
        if (!keys.empty() && entry.time < keys.back().time) {
            throw TuningError(m_File, reader.PathOf("Time"),
                              "must not be below the previous key's (" +
                                  Describe(keys.back().time) + "), got " + Describe(entry.time));
        }
        keys.push_back(entry);
    }
    return keys;
}

void TuningReader::Read(const char* key, engine::Gradient& out) {
    // Find separates an absent field, which keeps the old gradient, from an empty array, which
    // replaces it with one of no keys.
    if (Find(key)) {
        out = engine::Gradient(ReadKeys<engine::Gradient::Key>(
            key, [](TuningReader& reader, engine::Gradient::Key& entry) {
                reader.Read("Color", entry.color);
            }));
    }
}

void TuningReader::Read(const char* key, engine::AnimationCurve& out) {
    // The same distinction as for gradients: only a present field replaces the curve.
    if (Find(key)) {
        out = engine::AnimationCurve(ReadKeys<engine::AnimationCurve::Key>(
            key, [](TuningReader& reader, engine::AnimationCurve::Key& entry) {
                reader.Read("Value", entry.value);
            }));
    }
}

std::string TuningReader::PathOf(const char* key) const {
    return m_Path.empty() ? std::string(key) : m_Path + "." + key;
}

std::string TuningReader::ItemPath(const std::string& arrayPath, std::size_t index) {
    return arrayPath + "[" + std::to_string(index) + "]";
}

void TuningReader::CheckUnknownFields() const {
    // Under Reject the first unknown member ends the loop by throwing; under Warn the loop goes on
    // and logs each one.
    for (const auto& [key, value] : m_Value.items()) {
        if (m_Known.contains(key)) {
            continue;
        }
        if (m_Unknown == UnknownFields::Reject) {
            throw TuningError(m_File, PathOf(key.c_str()),
                              "is not a field that can be set here (a misspelt name?), got " +
                                  Describe(value));
        }
        engine::Log::Warning(m_File + ": unknown field " + PathOf(key.c_str()) +
                             " is ignored (a misspelt name? the default is used instead)");
    }
}

int TuningReader::AsInt(const std::string& file, const std::string& path, const json& value) {
    // The library stores 3.0 as a floating-point number, so it is refused here even though its
    // value is whole.
    if (!value.is_number_integer()) {
        throw TuningError(file, path, "must be an integer, got " + Describe(value));
    }
    constexpr auto c_Min = std::numeric_limits<int>::min();
    constexpr auto c_Max = std::numeric_limits<int>::max();
    // Unsigned values are compared in their own type: 18446744073709551615 read as a signed 64-bit
    // number would turn into -1 and seem to fit. 3000000000 is refused too, being above
    // 2147483647.
    const bool fits =
        value.is_number_unsigned()
            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(c_Max)
            : value.get<std::int64_t>() >= c_Min && value.get<std::int64_t>() <= c_Max;
    if (!fits) {
        throw TuningError(file, path,
                          "must be an integer between " + std::to_string(c_Min) + " and " +
                              std::to_string(c_Max) + ", got " + Describe(value));
    }
    return static_cast<int>(value.get<std::int64_t>());
}

float TuningReader::AsFloat(const std::string& file, const std::string& path, const json& value) {
    if (!value.is_number()) {
        throw TuningError(file, path, "must be a number, got " + Describe(value));
    }
    const double number = value.get<double>();
    // Checked as a double before narrowing: 1e39 is finite here but beyond the largest float,
    // about 3.4e38. Integers are accepted as well, so 1 reads as 1.0.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
        throw TuningError(file, path, "must be a number a float can hold, got " + Describe(value));
    }
    return static_cast<float>(number);
}

engine::Color TuningReader::AsColor(const std::string& file, const std::string& path,
                                    const json& value) {
    if (!value.is_array() || value.size() != 4) {
        throw TuningError(file, path, "must be a colour [r, g, b, a], got " + Describe(value));
    }
    float channels[4];
    for (std::size_t i = 0; i < 4; ++i) {
        // Each channel has its own path, so a bad alpha is reported as "m_ColorBackground[3]".
        const std::string channelPath = ItemPath(path, i);
        channels[i] = AsFloat(file, channelPath, value[i]);
        if (channels[i] < 0.0f || channels[i] > 1.0f) {
            throw TuningError(file, channelPath,
                              "must be between 0 and 1, got " + Describe(value[i]));
        }
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::string TuningReader::Describe(const json& value) {
    constexpr std::size_t c_Longest = 60;
    // The replace handler matters because dump throws on invalid UTF-8 by default, and that
    // exception would take the place of the TuningError being built.
    std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
    if (text.size() > c_Longest) {
        // Leaves room for the dots: a 100-byte value becomes 57 bytes plus "...", 60 in all.
        text.resize(c_Longest - 3);
        text += "...";
    }
    return text;
}

std::string TuningReader::Describe(float value) {
    std::ostringstream text;
    // A stream prints up to six significant digits without trailing zeros, so 0.25 stays "0.25"
    // where std::to_string would give "0.250000".
    text << value;
    return text.str();
}
