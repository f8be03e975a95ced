# Every outside library comes from Debian packages (scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(SDL2 CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# Debian's BulletConfig.cmake is broken; pkg-config works.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(PCRE2 REQUIRED IMPORTED_TARGET libpcre2-8)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(spdlog REQUIRED)
find_package(OpenSSL REQUIRED)
# The embedded game server (Debian builds cpp-httplib as a library) and desktop notifications.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(LIBNOTIFY REQUIRED IMPORTED_TARGET libnotify)
find_package(TinyGLTF CONFIG REQUIRED)

# Recast/Detour ship no CMake or pkg-config files.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourTileCache DetourCrowd)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(cp_recast INTERFACE)
target_include_directories(cp_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(cp_recast INTERFACE ${RECAST_DetourTileCache_LIBRARY} ${RECAST_DetourCrowd_LIBRARY}
                                          ${RECAST_Detour_LIBRARY} ${RECAST_Recast_LIBRARY})

if(CP_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(CP_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()
