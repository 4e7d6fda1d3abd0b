#ifdef __EMSCRIPTEN__

#include "engine/platform/LocalStorageBackend.h"

#include <emscripten.h>

// Reading window.localStorage itself throws where the browser disables storage, and setItem
// throws QuotaExceededError when the origin's storage is full: every function catches.
//
// Text comes back through a buffer of the caller's: the answer is the UTF-8 size the text
// needs with its terminator (copied only if the buffer is that large), -1 for no text.

// clang-format off
EM_JS(int, cascade_local_storage_get, (const char* key, char* buffer, int size), {
    try {
        var value = window.localStorage.getItem(UTF8ToString(key));
        if (value === null) return -1;
        var needed = lengthBytesUTF8(value) + 1;
        if (needed <= size) stringToUTF8(value, buffer, size);
        return needed;
    } catch (e) {
        return -1;
    }
});

EM_JS(int, cascade_local_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, cascade_local_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, cascade_local_storage_count, (), {
    try {
        return window.localStorage.length;
    } catch (e) {
        return 0;
    }
});

EM_JS(int, cascade_local_storage_key, (int index, char* buffer, int size), {
    try {
        var key = window.localStorage.key(index);
        if (key === null) return -1;
        var needed = lengthBytesUTF8(key) + 1;
        if (needed <= size) stringToUTF8(key, buffer, size);
        return needed;
    } catch (e) {
        return -1;
    }
});
// clang-format on

namespace engine {

namespace {

// Calls `read(buffer, size)` until the text fits; nothing if there is none. A few tries, since
// another page of the origin may change the text between two calls.
template <class Read>
std::optional<std::string> ReadText(Read read) {
    std::string text(64, '\0');
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int needed = read(text.data(), static_cast<int>(text.size()));
        if (needed < 1) {
            return std::nullopt;
        }
        if (static_cast<std::size_t>(needed) <= text.size()) {
            text.resize(static_cast<std::size_t>(needed) - 1);
            return text;
        }
        text.resize(static_cast<std::size_t>(needed));
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> LocalStorageBackend::GetItem(std::string_view key) const {
    const std::string name(key);
    return ReadText([&](char* buffer, int size) {
        return cascade_local_storage_get(name.c_str(), buffer, size);
    });
}

bool LocalStorageBackend::SetItem(std::string_view key, std::string_view value) {
    return cascade_local_storage_set(std::string(key).c_str(), std::string(value).c_str()) == 1;
}

bool LocalStorageBackend::RemoveItem(std::string_view key) {
    return cascade_local_storage_remove(std::string(key).c_str()) == 1;
}

std::vector<std::string> LocalStorageBackend::Keys() const {
    std::vector<std::string> keys;
    const int count = cascade_local_storage_count();
    for (int i = 0; i < count; ++i) {
        std::optional<std::string> key = ReadText(
            [&](char* buffer, int size) { return cascade_local_storage_key(i, buffer, size); });
        if (key) {
            keys.push_back(std::move(*key));
        }
    }
    return keys;
}

} // namespace engine

#endif
