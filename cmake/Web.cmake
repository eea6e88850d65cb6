# The web build (emcmake): the libraries scripts/web-deps built into TOWLINE_WEB_PREFIX, as
# the same targets the native build finds on the machine, so the engine and game lists of
# libraries stay one. Emscripten's toolchain only searches its own sysroot, hence the targets are
# made here by hand rather than found.
if(NOT TOWLINE_WEB_PREFIX)
  message(FATAL_ERROR "A web build needs -DTOWLINE_WEB_PREFIX=DIR from scripts/web-deps")
endif()
set(WEB_LIB ${TOWLINE_WEB_PREFIX}/lib)
set(WEB_INCLUDE ${TOWLINE_WEB_PREFIX}/include)

function(towline_web_library target)
  cmake_parse_arguments(ARG "" "" "LIBS;INCLUDES" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${WEB_LIB}/lib${lib}.a)
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}")
endfunction()

towline_web_library(SQLite::SQLite3 LIBS sqlite3 INCLUDES ${WEB_INCLUDE})
towline_web_library(pugixml::pugixml LIBS pugixml INCLUDES ${WEB_INCLUDE})
towline_web_library(SDL2::SDL2 LIBS SDL2 INCLUDES ${WEB_INCLUDE}/SDL2)
towline_web_library(PkgConfig::BULLET LIBS BulletDynamics BulletCollision LinearMath INCLUDES ${WEB_INCLUDE}/bullet)
towline_web_library(glm::glm INCLUDES ${WEB_INCLUDE})
towline_web_library(nlohmann_json::nlohmann_json INCLUDES ${WEB_INCLUDE})
# The browser's WebGL 2 comes with emscripten, and the page has one thread.
towline_web_library(PkgConfig::EPOXY)
towline_web_library(Threads::Threads)

# The engine reports errors as C++ exceptions and catches them per callback; the browsers' own
# wasm exceptions cost far less code and time than emscripten's JavaScript emulation of them.
add_compile_options(-fwasm-exceptions)
# The compatibility <coroutine> maps the standard names onto libc++ 13's experimental ones,
# which clang 14 accepts with this warning on every coroutine.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/compat)
