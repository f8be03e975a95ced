# Compile settings shared by every target of ours. Physics runs must stay bit-identical
# across processes, so no -march=native and no -ffast-math here.

# With the sanitizers and debug info every linked program weighs hundreds of megabytes;
# compressing its debug sections takes about a third off a full build's folder.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,--compress-debug-sections=zlib" CP_LINKER_COMPRESSES_DEBUG)
if(CP_LINKER_COMPRESSES_DEBUG)
  add_link_options(-Wl,--compress-debug-sections=zlib)
endif()

# The sanitizer programs take several GB each to link: as many links at once as memory
# holds (one per 5 GB), however many compiles run beside them.
cmake_host_system_information(RESULT CP_MEMORY_MB QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR CP_LINK_JOBS "${CP_MEMORY_MB} / 5120")
if(CP_LINK_JOBS LESS 1)
  set(CP_LINK_JOBS 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS cp_link=${CP_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK cp_link)

if(CP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Fuzzing: every library carries libFuzzer's coverage hooks and the sanitizers; only the
# fuzz targets link the fuzzer's main.
if(CP_FUZZ)
  # clang 14 cannot emit the coverage tables of coroutines under its function check, so that
  # one check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

set(CP_ASSETS_DIR "${PROJECT_SOURCE_DIR}/assets")

# Strict warnings for our own code.
function(cp_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror -Wno-error=deprecated-declarations)
  # The fuzz build is clang's, whose warnings differ from the compiler the code is held to.
  if(CP_FUZZ)
    target_compile_options(${target} PRIVATE -Wno-error)
  endif()
endfunction()

# A library of ours: include root at the project, strict warnings.
function(cp_add_library target)
  add_library(${target} ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_compile_features(${target} PUBLIC cxx_std_20)
  cp_target_warnings(${target})
endfunction()

# One GoogleTest executable per area, registered with ctest and a timeout so a hanging
# area names itself.
function(cp_add_test target)
  cmake_parse_arguments(ARG "" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE CP_ASSETS_DIR="${CP_ASSETS_DIR}"
                                               CP_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  cp_target_warnings(${target})
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "SDL_AUDIODRIVER=dummy;SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=1;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
endfunction()

function(cp_add_benchmark target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE CP_ASSETS_DIR="${CP_ASSETS_DIR}")
  cp_target_warnings(${target})
endfunction()

# Adds a source folder only once it has a CMakeLists.txt, so folders can land one by one.
macro(cp_add_subdirectories)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endmacro()
