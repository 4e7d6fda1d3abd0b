# The web build's libraries. nlohmann-json and stb are header-only and come from the host's
# /usr/include, reached through a folder of links: the whole of /usr/include would shadow the
# compiler's own C library. Box2D is Debian's source package compiled with em++ into
# CASCADE_WEB_BOX2D by scripts/web-deps (`make web` runs it first).
set(CASCADE_WEB_BOX2D "${CMAKE_BINARY_DIR}/deps/box2d" CACHE PATH
    "Box2D built for the web (include/ and lib/libbox2d.a)")

set(host_include "${CMAKE_BINARY_DIR}/host-include")
file(MAKE_DIRECTORY "${host_include}")
foreach(library nlohmann stb)
    if(NOT EXISTS "/usr/include/${library}")
        message(FATAL_ERROR "/usr/include/${library} is missing: run scripts/install-deps.sh")
    endif()
    file(CREATE_LINK "/usr/include/${library}" "${host_include}/${library}" SYMBOLIC)
endforeach()
include_directories(SYSTEM "${host_include}")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${host_include}")

if(NOT EXISTS "${CASCADE_WEB_BOX2D}/lib/libbox2d.a")
    message(FATAL_ERROR "No Box2D for the web in ${CASCADE_WEB_BOX2D}: run scripts/web-deps")
endif()
add_library(box2d::box2d STATIC IMPORTED GLOBAL)
set_target_properties(box2d::box2d PROPERTIES
    IMPORTED_LOCATION "${CASCADE_WEB_BOX2D}/lib/libbox2d.a"
    INTERFACE_INCLUDE_DIRECTORIES "${CASCADE_WEB_BOX2D}/include")

# Tuning errors are exceptions, caught while loading.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
