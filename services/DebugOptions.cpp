/*
 * Keeps one flat list of options, each tagged with its container's name. Registering appends to
 * it, unregistering filters by the tag, and the queries scan it from the front, so their order is
 * registration order.
 */
#include "services/DebugOptions.h"

#include <algorithm>
#include <utility>

namespace services {

namespace {

struct Registered {
    std::string container;
    DebugOption option;
};

// Built on the first call, so registering from a static initializer works whatever the
// initialization order.
std::vector<Registered>& registry() {
    static std::vector<Registered> members;
    return members;
}

} // namespace

void DebugOptions::Register(const std::string& container, std::vector<DebugOption> members) {
    // A container registered again moves to the end of the list, which can also move its
    // categories.
    Unregister(container);
    for (DebugOption& option : members) {
        registry().push_back({container, std::move(option)});
    }
}

void DebugOptions::Unregister(const std::string& container) {
    std::erase_if(registry(), [&](const Registered& r) { return r.container == container; });
}

std::vector<std::string> DebugOptions::Categories() {
    std::vector<std::string> categories;
    for (const Registered& r : registry()) {
        // Categories A, B, A give A, B.
        if (std::find(categories.begin(), categories.end(), r.option.category) ==
            categories.end()) {
            categories.push_back(r.option.category);
        }
    }
    return categories;
}

std::vector<const DebugOption*> DebugOptions::Members(const std::string& category) {
    std::vector<const DebugOption*> members;
    for (const Registered& r : registry()) {
        if (r.option.category == category) {
            // Points into the vector itself, whose elements move when it grows or erases.
            members.push_back(&r.option);
        }
    }
    return members;
}

const DebugOption* DebugOptions::Find(const std::string& name) {
    for (const Registered& r : registry()) {
        // If two containers use the same name, the earlier registration wins.
        if (r.option.name == name) {
            return &r.option;
        }
    }
    return nullptr;
}

} // namespace services
