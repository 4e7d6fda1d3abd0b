/*
 * Keeps settings in a text backend with a full copy in memory. Load fills the copy once at
 * construction, and reads are answered from it. A Set changes the copy first and then writes the
 * item, so a refused write still reads back in this run. Each write or removal ends in Settle,
 * which holds refused ones in m_Unsaved until Retry, Flush or a later write of the same item gets
 * through.
 */
#include "engine/core/TextKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/core/StoreText.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

namespace engine {

namespace {

// The tag in front of the number keeps the kinds apart: the int 4 is stored as "i:4" and the float
// 4 as "f:4".
constexpr std::string_view c_IntTag = "i:";
constexpr std::string_view c_FloatTag = "f:";
// How much of a damaged item's name and text the log shows.
constexpr std::size_t c_ShownBytes = 64;

// Bytes that item names keep as they are; the others are written %XX.
bool Plain(char c) {
    // The percent sign has to be escaped too, or Decode could not tell a literal one from the
    // start of an escape.
    return c >= 0x20 && c < 0x7f && c != '%';
}

// Bytes the log shows as they are: all but control characters, which could break its line.
bool Printable(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative and fail the
    // test, and UTF-8 text would be shown escaped.
    return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
}

std::string Escape(std::string_view bytes, bool (*keep)(char)) {
    static constexpr char c_Hex[] = "0123456789ABCDEF";
    std::string text;
    for (char c : bytes) {
        if (keep(c)) {
            text += c;
        } else {
            const auto byte = static_cast<unsigned char>(c);
            text += '%';
            text += c_Hex[byte >> 4];
            text += c_Hex[byte & 0xf];
        }
    }
    return text;
}

std::string Encode(std::string_view key) {
    return Escape(key, Plain);
}

// The key an item name stands for, if the name is exactly what Encode writes.
std::optional<std::string> Decode(std::string_view text) {
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        unsigned byte = 0;
        const char* digits = text.data() + i + 1;
        // Clipped to the text's end, so a name cut off after "%" or "%4" reads no further than its
        // last byte. The second half of the test below then refuses it for having fewer than two
        // digits.
        const char* end = text.data() + std::min(i + 3, text.size());
        if (std::from_chars(digits, end, byte, 16).ptr != end || end != digits + 2) {
            return std::nullopt;
        }
        bytes += static_cast<char>(byte);
        i += 2;
    }
    // Encoding again must give the same name. This refuses "%41", since "A" is never escaped, and
    // "%0a", since Encode writes capitals; no two item names can therefore stand for one key.
    if (Encode(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

// Text for the log: unprintable bytes escaped, long texts cut.
std::string Shown(std::string_view text) {
    // The cut counts bytes before escaping, so 64 control characters still show as 192 characters
    // and the dots.
    return Escape(text.substr(0, c_ShownBytes), Printable) +
           (text.size() > c_ShownBytes ? "..." : "");
}

std::optional<int> ReadInt(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first byte it can't use, so "12x" parses as 12 and only the end test
    // refuses it. A number beyond int sets the error.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Reads what StoreValueText writes. No locale-free float from_chars is to be had on every
// compiler, so strtof reads it, fenced in: no spaces, hex, "nan" or "infinity" spellings, and
// no overflow to infinity.
std::optional<float> ReadFloat(std::string_view text) {
    // StoreValueText writes infinities with these spellings; they are matched here because the
    // character test below would refuse their letters.
    if (text == "inf" || text == "-inf") {
        return text.front() == '-' ? -INFINITY : INFINITY;
    }
    if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) {
        return std::nullopt;
    }
    // strtof needs a terminating NUL, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // Refuses text that was only partly read, such as "1-2", and numbers too large for a float,
    // such as "1e99", which strtof turns into infinity.
    if (end != copy.c_str() + copy.size() || std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace

TextKeyValueStore::TextKeyValueStore(std::unique_ptr<TextKeyValueBackend> backend)
    : m_Backend(std::move(backend)) {
    assert(m_Backend && "TextKeyValueStore needs a backend: pass a LocalStorageBackend on the web");
    Load();
}

std::string TextKeyValueStore::ItemName(std::string_view key) {
    return std::string(c_Prefix) + Encode(key);
}

void TextKeyValueStore::Load() {
    // Keys answers its own list, so SetAside can add and remove items while the loop runs.
    for (const std::string& item : m_Backend->Keys()) {
        if (!item.starts_with(c_Prefix)) {
            continue;
        }
        const std::optional<std::string> text = m_Backend->GetItem(item);
        if (!text) {
            continue;
        }
        const std::string_view value(*text);
        const std::optional<std::string> key =
            Decode(std::string_view(item).substr(c_Prefix.size()));
        if (!key) {
            SetAside(item, *text, "its name is not one this store writes");
        } else if (value.starts_with(c_IntTag)) {
            if (const std::optional<int> number = ReadInt(value.substr(c_IntTag.size()))) {
                // Goes straight to the copy in memory rather than through this store's SetInt,
                // which would write the item back.
                m_Values.SetInt(*key, *number);
            } else {
                SetAside(item, *text, "not an int");
            }
        } else if (value.starts_with(c_FloatTag)) {
            if (const std::optional<float> number = ReadFloat(value.substr(c_FloatTag.size()))) {
                m_Values.SetFloat(*key, *number);
            } else {
                SetAside(item, *text, "not a float");
            }
        } else {
            SetAside(item, *text, "of no known kind");
        }
    }
}

void TextKeyValueStore::SetAside(const std::string& item, const std::string& text,
                                 std::string_view problem) {
    // The rest of the name stays encoded as it was found, since it may be the very part that
    // Decode refused.
    const std::string copy = std::string(c_DamagedPrefix) + item.substr(c_Prefix.size());
    const bool copied = m_Backend->SetItem(copy, text);
    const bool removed = m_Backend->RemoveItem(item);
    Log::Error("settings store: \"" + Shown(item) + "\" holds \"" + Shown(text) +
               "\", which is damaged (" + std::string(problem) + "); " +
               (copied ? "kept it as \"" + Shown(copy) + "\"" : "the storage refused a copy") +
               (removed ? "" : " and refused to remove it") + "; it reads as missing");
}

void TextKeyValueStore::Save(std::string_view key, const std::string& text) {
    const std::string item = ItemName(key);
    Settle(item, text, m_Backend->SetItem(item, text), "save");
}

void TextKeyValueStore::Remove(const std::string& item) {
    Settle(item, std::nullopt, m_Backend->RemoveItem(item), "remove");
}

void TextKeyValueStore::Settle(const std::string& item, std::optional<std::string> text, bool done,
                               std::string_view action) {
    if (done) {
        // A success also drops an older write held for this item; otherwise a later retry would
        // put the old value back over the new one.
        m_Unsaved.erase(item);
    } else {
        // Only the latest wish for an item is held. An empty optional stands for a removal, so
        // deleting a key whose write was refused replaces that write.
        m_Unsaved.insert_or_assign(item, std::move(text));
    }
    Report(done, action, item);
}

void TextKeyValueStore::Retry() {
    // The counter moves only while something is held, because the empty test comes first. Each
    // time it reaches c_RetryFrames, one round of attempts is made.
    if (m_Unsaved.empty() || ++m_FramesSinceRetry < c_RetryFrames) {
        return;
    }
    m_FramesSinceRetry = 0;
    TryUnsaved();
}

void TextKeyValueStore::TryUnsaved() {
    for (auto held = m_Unsaved.begin(); held != m_Unsaved.end();) {
        const auto& [item, text] = *held;
        const bool done = text ? m_Backend->SetItem(item, *text) : m_Backend->RemoveItem(item);
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
        // Refused items stay for the next round.
        held = done ? m_Unsaved.erase(held) : std::next(held);
    }
    // Reports recovery only when nothing is left, and only if the latest write was refused.
    if (m_Unsaved.empty() && m_Refusing) {
        m_Refusing = false;
        Log::Info("settings store: the storage takes writes again; nothing was lost");
    }
}

bool TextKeyValueStore::Flush() {
    // Tries at once, whatever the frame counter says, and leaves that counter alone.
    TryUnsaved();
    return m_Unsaved.empty();
}

std::string TextKeyValueStore::UnsavedReason() const {
    return m_Unsaved.empty() ? "" : "the browser's storage refuses writes (full, or turned off)";
}

std::string TextKeyValueStore::SavingTrouble() const {
    return m_Unsaved.empty() ? ""
                             : UnsavedReason() + "; it is kept while the page is open, and saved "
                                                 "as soon as the storage allows";
}

void TextKeyValueStore::Report(bool done, std::string_view action, std::string_view item) {
    // Logs only the first refusal in a row, so a full storage does not fill the log. A write that
    // succeeds clears the flag, and the next refusal is logged again.
    if (!done && !m_Refusing) {
        Log::Error("settings store: the storage refused to " + std::string(action) + " \"" +
                   Shown(item) +
                   "\"; settings are kept for this run but may not be there next time");
    }
    m_Refusing = !done;
}

int TextKeyValueStore::GetInt(std::string_view key, int fallback) const {
    return m_Values.GetInt(key, fallback);
}

float TextKeyValueStore::GetFloat(std::string_view key, float fallback) const {
    return m_Values.GetFloat(key, fallback);
}

void TextKeyValueStore::SetInt(std::string_view key, int value) {
    // Only an int key holding it skips the write; a write the storage refused is tried again.
    const auto* held = m_Values.Find(key);
    // The kind is compared as well as the value: setting the int 4 over a stored float 4 must
    // still replace "f:4" with "i:4". While m_Refusing is set nothing is skipped, so setting the
    // same value again makes another attempt.
    if (!m_Refusing && held && std::holds_alternative<int>(*held) &&
        std::get<int>(*held) == value) {
        return;
    }
    m_Values.SetInt(key, value);
    Save(key, std::string(c_IntTag) + StoreValueText(value));
}

void TextKeyValueStore::SetFloat(std::string_view key, float value) {
    // Turned away before anything changes, so the key keeps its earlier value. ReadFloat accepts
    // no spelling of it, and a saved one would be set aside as damaged at the next load.
    if (std::isnan(value)) {
        Log::Error("settings store: cannot save \"" + Shown(key) + "\": the value is not a number");
        return;
    }
    // -0 and 0 are written apart.
    const auto* found = m_Values.Find(key);
    const float* held = found ? std::get_if<float>(found) : nullptr;
    // 0 and -0 compare equal, so the sign bit is what tells them apart.
    if (!m_Refusing && held && *held == value && std::signbit(*held) == std::signbit(value)) {
        return;
    }
    m_Values.SetFloat(key, value);
    Save(key, std::string(c_FloatTag) + StoreValueText(value));
}

bool TextKeyValueStore::HasKey(std::string_view key) const {
    return m_Values.HasKey(key);
}

void TextKeyValueStore::DeleteKey(std::string_view key) {
    m_Values.DeleteKey(key);
    // Sent even when the copy in memory lacks the key, as the storage may hold an item that could
    // not be read at load.
    Remove(ItemName(key));
}

void TextKeyValueStore::DeleteAll() {
    std::vector<std::string> items = m_Backend->Keys();
    // The storage may be shared, so items without this store's prefix are left alone.
    std::erase_if(items, [](const std::string& item) { return !item.starts_with(c_Prefix); });
    // Also the ones known here, in case the storage cannot list its keys but can remove them
    // (removing an item twice does no harm).
    for (const auto& [key, text] : m_Values.Entries()) {
        items.push_back(ItemName(key));
    }
    // Cleared only after the names were gathered above, since they come from these entries.
    m_Values.DeleteAll();
    for (const std::string& item : items) {
        // Going through Remove also cancels writes held for these items, and a refused removal is
        // itself held and retried.
        Remove(item);
    }
}

std::vector<std::pair<std::string, std::string>> TextKeyValueStore::Entries() const {
    return m_Values.Entries();
}

} // namespace engine
