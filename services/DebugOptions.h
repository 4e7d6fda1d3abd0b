#pragma once

#include <functional>
#include <string>
#include <vector>

namespace services {

// One member of an options container as the debug panel lists it: an int, text or on/off
// property (read, and written when a setter is given) or a button.
struct DebugOption {
    enum class Kind { Int, Text, Switch, Button };

    std::string name;
    std::string category;
    Kind kind = Kind::Button;
    std::function<int()> getInt;
    std::function<void(int)> setInt;
    // When given, the panel steps the int within [0, limit), wrapping round at both ends.
    std::function<int()> intLimit;
    std::function<std::string()> getText;
    std::function<void(const std::string&)> setText;
    std::function<bool()> getSwitch;
    std::function<void(bool)> setSwitch;
    std::function<void()> press; // buttons
};

// The registry of option containers the in-game debug panel shows, by category. Process-wide:
// containers register once at start-up and stay for the run.
class DebugOptions {
public:
    // Adds the members of container `container`, replacing the members it registered before
    // (registering again does not list them twice).
    static void Register(const std::string& container, std::vector<DebugOption> members);
    static void Unregister(const std::string& container);

    // The categories in the order their first member was registered.
    static std::vector<std::string> Categories();
    // The members of `category`, in registration order; valid until the next Register or
    // Unregister.
    static std::vector<const DebugOption*> Members(const std::string& category);
    // The member called `name`, or null.
    static const DebugOption* Find(const std::string& name);
};

} // namespace services
