# The kinds of target in this tree. Portable code builds everywhere; whatever is marked WINDOWS is
# left out of the native sanitizer builds.

function(tidewell_compile target)
  target_compile_options(${target} PRIVATE ${TIDEWELL_WARNINGS})
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
endfunction()

# tidewell_library(<name> [PORTABLE <source>...] [WINDOWS <source>...]
#                  [LINK <library>...] [WINDOWS_LINK <library>...])
function(tidewell_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PORTABLE;WINDOWS;LINK;WINDOWS_LINK")
  if(WIN32)
    list(APPEND arg_PORTABLE ${arg_WINDOWS})
    list(APPEND arg_LINK ${arg_WINDOWS_LINK})
  endif()
  if(arg_PORTABLE)
    add_library(${name} STATIC EXCLUDE_FROM_ALL ${arg_PORTABLE})
    tidewell_compile(${name})
    target_link_libraries(${name} PUBLIC ${arg_LINK})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_LINK})
  endif()
endfunction()

# Builds everything that goes into build/dist.
add_custom_target(product)

# tidewell_binary(<file name> [DLL] SOURCES <source>... [LINK <library>...])
# One of the Windows binaries that ship.
function(tidewell_binary name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "DLL" "" "SOURCES;LINK")
  if(NOT WIN32)
    return()
  elseif(arg_DLL)
    add_library(${name} SHARED ${arg_SOURCES} ${PROJECT_SOURCE_DIR}/src/core/base/library_unload.cpp)
    set_target_properties(${name} PROPERTIES PREFIX "")
  else()
    add_executable(${name} ${arg_SOURCES})
    target_link_options(${name} PRIVATE -municode)
  endif()
  tidewell_compile(${name})
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  add_dependencies(product ${name})
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()

# tidewell_test(<name> SOURCES <source>... [LINK <library>...] [<option>...])
# A test program. Without options it runs under Wine and natively under ASan and UBSan.
#   WINDOWS   runs under Wine only
#   STARTED   runs under Wine only, between the plug-in's start-up and shut-down, with all layers
#   DISPLAY   shows windows or uses the pointer or the focus, so it gets the display to itself
#   NATIVE    does not run under Wine
#   THREADS   also runs under TSan
function(tidewell_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOWS;STARTED;DISPLAY;NATIVE;THREADS" "" "SOURCES;LINK")
  if((WIN32 AND arg_NATIVE) OR (NOT WIN32 AND (arg_WINDOWS OR arg_STARTED OR arg_DISPLAY))
     OR (TIDEWELL_SANITIZER STREQUAL "thread" AND NOT arg_THREADS))
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  tidewell_compile(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TIDEWELL_TESTS_DIR="${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${arg_LINK} $<IF:$<BOOL:${arg_STARTED}>,started_main,gtest_main>)
  if(WIN32)
    # Test bodies gain nothing from the optimiser but build time.
    target_compile_options(${name} PRIVATE -O1)
    add_dependencies(${name} product)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 WORKING_DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600)
  if(arg_DISPLAY)
    set_tests_properties(${name} PROPERTIES RESOURCE_LOCK display)
  endif()
endfunction()

# tidewell_fuzzer(<name> SOURCES <source>... [LINK <library>...] [CORPUS <folder>])
# A libFuzzer target, in the ASan build. As a test it replays its corpus and then makes a fixed
# number of mutations from a fixed seed; run build/asan/bin/<name> by hand to search for longer.
function(tidewell_fuzzer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CORPUS" "SOURCES;LINK")
  if(NOT TIDEWELL_SANITIZER STREQUAL "address")
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  tidewell_compile(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  # libFuzzer writes what it finds into the first folder, which keeps the sources clean.
  set(found ${CMAKE_CURRENT_BINARY_DIR}/${name}_corpus)
  file(MAKE_DIRECTORY ${found})
  add_test(NAME ${name} COMMAND ${name} -seed=1 -runs=2000 ${found} ${arg_CORPUS})
endfunction()

# tidewell_bench(<name> SOURCES <source>... [LINK <library>...])
# A benchmark program; scripts/bench runs every bin/*_bench.exe.
function(tidewell_bench name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK")
  if(NOT WIN32)
    return()
  endif()
  add_executable(${name} ${arg_SOURCES})
  tidewell_compile(${name})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  add_dependencies(${name} product)
endfunction()
