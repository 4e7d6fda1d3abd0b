/*
 * Demangles a runtime type name and strips its enclosing scopes; if demangling fails, the raw name
 * is used.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string UnqualifiedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Drop namespaces, but not the ones inside template arguments.
    const std::size_t templateStart = name.find('<');
    // Searches backwards from the first '<', so a::B<c::D> gives B<c::D>.
    const std::size_t scope = name.rfind("::", templateStart);
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace engine
