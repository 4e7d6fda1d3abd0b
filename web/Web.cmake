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

# Tuning errors are exceptions, thrown by the tuning readers and caught while loading; nothing
# else throws an exception anyone catches. Only the sources between those throws and catches are
# compiled to catch (cascade_web_catching_sources, called once the targets exist): in a source
# compiled so, every call that may throw goes through JavaScript, which a frame of play would
# pay for on every call. Elsewhere a throw still travels up to its catch, skipping destructors
# on the way, which none of those sources' frames needs on a tuning error. The link takes the
# C++ library that catches. (Wasm's own exceptions would cost nothing, but they also catch the
# browser's unwind of main when the main loop takes over, destroying what lives on its stack.)
add_link_options(-fexceptions)

function(cascade_web_catching_sources)
    set(game "${PROJECT_SOURCE_DIR}/game")
    set(game_catching
        ${game}/builder/GameTuning.cpp ${game}/level/LevelDataFile.cpp
        ${game}/level/ObstacleFile.cpp ${game}/level/QualityFile.cpp ${game}/level/ThemeFile.cpp
        ${game}/level/TuningReader.cpp ${game}/builder/TuningWatcher.cpp
        ${game}/ui/settings/SettingsColor.cpp ${game}/ui/settings/SettingsThemeFile.cpp)
    set(app_catching ${PROJECT_SOURCE_DIR}/app/main.cpp)
    # A C++ catch outside these sources would never catch in the browser: refuse to build it.
    # (A JavaScript `catch (e)` inside EM_JS is not one.)
    file(GLOB_RECURSE sources LIST_DIRECTORIES false
        "${PROJECT_SOURCE_DIR}/engine/*.cpp" "${PROJECT_SOURCE_DIR}/game/*.cpp"
        "${PROJECT_SOURCE_DIR}/services/*.cpp" "${PROJECT_SOURCE_DIR}/app/*.cpp")
    foreach(source IN LISTS sources)
        file(STRINGS "${source}" catches REGEX "catch \\((const |\\.\\.\\.)")
        if(catches AND NOT source IN_LIST game_catching AND NOT source IN_LIST app_catching)
            message(FATAL_ERROR "${source} catches an exception: add it to "
                "cascade_web_catching_sources in web/Web.cmake, or the browser never catches it")
        endif()
    endforeach()
    set_source_files_properties(${game_catching}
        TARGET_DIRECTORY cascade_game PROPERTIES COMPILE_OPTIONS -fexceptions)
    set_source_files_properties(${app_catching}
        TARGET_DIRECTORY cascade PROPERTIES COMPILE_OPTIONS -fexceptions)
endfunction()
