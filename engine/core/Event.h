#pragma once

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// A multicast callback: the channel of an owner that others subscribe to.
//
// Handlers run in the order they were added. Raising with no handler does nothing. A handler
// added while the event is being raised first runs at the next raise; one removed while it is
// being raised does not run if it has not run yet. A handler added with an owner object is
// skipped, and dropped, once that owner is destroyed, so a listener never outlives itself.
// Tokens are unique across every event of the same signature, so a token kept after its event
// is gone never names another event's handler.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    Token Add(Handler handler) { return Add(ObjectId{}, std::move(handler)); }
    Token Add(const Object& owner, Handler handler) { return Add(owner.Id(), std::move(handler)); }

    void Remove(Token token) {
        for (Entry& entry : m_Entries) {
            if (entry.token == token) {
                entry.handler = nullptr;
            }
        }
        Compact();
    }

    // Whether the handler added under `token` is still subscribed here.
    bool Contains(Token token) const {
        for (const Entry& entry : m_Entries) {
            if (entry.token == token && entry.handler) {
                return !entry.owner || Object::Find(entry.owner);
            }
        }
        return false;
    }

    void RemoveAll() {
        for (Entry& entry : m_Entries) {
            entry.handler = nullptr;
        }
        Compact();
    }

    void Raise(Args... args) {
        ++m_RaiseDepth;
        const std::size_t count = m_Entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_Entries[i].owner && !Object::Find(m_Entries[i].owner)) {
                m_Entries[i].handler = nullptr;
            }
            if (m_Entries[i].handler) {
                // Copied: the handler may remove itself (and so clear its slot) while it runs.
                Handler handler = m_Entries[i].handler;
                handler(args...);
            }
        }
        --m_RaiseDepth;
        Compact();
    }

    bool HasHandlers() const {
        for (const Entry& entry : m_Entries) {
            if (entry.handler && (!entry.owner || Object::Find(entry.owner))) {
                return true;
            }
        }
        return false;
    }

private:
    struct Entry {
        Token token;
        ObjectId owner;
        Handler handler;
    };

    Token Add(ObjectId owner, Handler handler) {
        const Token token = ++s_LastToken;
        m_Entries.push_back({token, owner, std::move(handler)});
        return token;
    }

    void Compact() {
        if (m_RaiseDepth == 0) {
            std::erase_if(m_Entries, [](const Entry& entry) { return !entry.handler; });
        }
    }

    std::vector<Entry> m_Entries;
    static inline Token s_LastToken = 0;
    int m_RaiseDepth = 0;
};

} // namespace engine
