#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The unqualified name of a class as written in the source ("GameManager" for
// Orrery::Pattern::GameManager), for messages that name a class.
std::string UnqualifiedTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return UnqualifiedTypeName(typeid(T));
}

} // namespace engine
