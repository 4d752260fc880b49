# Shared helpers for the project's targets.

# Warnings are errors on our own code, never on third-party headers.
function(padvinder_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  # g++ 12 reports false -Wrestrict positives inside std::string at -O3 (GCC bug 105329).
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-restrict)
    # In a merged batch every file but the batch's own is "a header" to g++, which then warns
    # about a type with internal linkage in another type (a coroutine frame, for one).
    if(PADVINDER_UNITY)
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
  if(PADVINDER_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The layer check of one game folder, run before its library builds: an include of a folder that
# is not below it, or a DEPENDS on one, fails the build (tests/check_layers.sh holds the order).
function(padvinder_layer_check name)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set(check ${PROJECT_SOURCE_DIR}/tests/check_layers.sh)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/layering.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND bash ${check} --folder ${name} ${PROJECT_SOURCE_DIR}/src
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${check} ${CMAKE_CURRENT_SOURCE_DIR}/CMakeLists.txt
    COMMENT "Checking the layers of src/${name}" VERBATIM)
  add_custom_target(padvinder_${name}_layering DEPENDS ${stamp})
  add_dependencies(padvinder_${name} padvinder_${name}_layering)
endfunction()

# Files of the current folder that a unity build (PADVINDER_UNITY) compiles on their own, not merged
# into a batch: each has a file-local name (in an anonymous namespace) that another file of its
# target also defines, or a using-declaration that makes a name ambiguous in the next file.
function(padvinder_compiled_alone)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()

# One static library per game subsystem folder: every .cpp in the folder. DEPENDS lists the game
# libraries directly below it; ALONE the files compiled alone in a unity build (see above). Game
# code reaches the engine only through the platform headers.
function(padvinder_game_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;ALONE" ${ARGN})
  padvinder_compiled_alone(${ARG_ALONE})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder of interfaces only (or one whose code is still to be written).
    add_library(padvinder_${name} INTERFACE)
    target_link_libraries(padvinder_${name} INTERFACE padvinder_platform ${ARG_DEPENDS})
  else()
    add_library(padvinder_${name} STATIC ${sources})
    target_link_libraries(padvinder_${name} PUBLIC padvinder_platform ${ARG_DEPENDS})
    padvinder_warnings(padvinder_${name})
  endif()
  padvinder_layer_check(${name})
endfunction()

# The cases of a test program as PADVINDER_TEST_SHARDS CTest entries, `name`_shard_I_of_N, each a
# process that runs every N-th case (gtest's sharding): the sanitizers' start-up is paid once per
# shard instead of once per case. gtest's output of a failing shard names the failing case.
function(padvinder_test_shards target name)
  set(count ${PADVINDER_TEST_SHARDS})
  foreach(index RANGE 1 ${count})
    math(EXPR shard "${index} - 1")
    set(test ${name}_shard_${index}_of_${count})
    add_test(NAME ${test} COMMAND ${target})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT
      "PADVINDER_CONTENT=${PROJECT_SOURCE_DIR}/content;GTEST_TOTAL_SHARDS=${count};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()

# One test program per tests/ folder, its cases registered with CTest one by one (or in shards, see
# above). DEPENDS the libraries it tests, ALONE the files compiled alone in a unity build.
function(padvinder_test_folder name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;ALONE" ${ARGN})
  padvinder_compiled_alone(${ARG_ALONE})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a folder whose tests are still to be written
  endif()
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPENDS} padvinder_test_support GTest::gmock GTest::gtest_main)
  if(PADVINDER_SANITIZE)
    # The test files' own code unoptimised: the game code they call keeps the build's -O1, and
    # the test files, most of this build, compile a third faster.
    target_compile_options(test_${name} PRIVATE -O0)
  endif()
  padvinder_warnings(test_${name})
  if(PADVINDER_TEST_SHARDS GREATER 0)
    padvinder_test_shards(test_${name} ${name})
  else()
    gtest_discover_tests(test_${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
      PROPERTIES ENVIRONMENT "PADVINDER_CONTENT=${PROJECT_SOURCE_DIR}/content")
  endif()
endfunction()

# Whether `target` reaches the platform headers (links padvinder_platform, directly or through
# other targets of ours).
function(padvinder_links_platform target result)
  set(${result} FALSE PARENT_SCOPE)
  get_target_property(links ${target} LINK_LIBRARIES)
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  foreach(link ${links} ${interface})
    if(link STREQUAL "padvinder_platform")
      set(${result} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${link} AND link MATCHES "^padvinder_")
      padvinder_links_platform(${link} below)
      if(below)
        set(${result} TRUE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

# Every target defined in `dir` and the folders below it.
function(padvinder_targets_below dir result)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    padvinder_targets_below(${subdir} below)
    list(APPEND targets ${below})
  endforeach()
  set(${result} ${targets} PARENT_SCOPE)
endfunction()

# Precompiled headers (PADVINDER_PCH): each library and program of ours with eight sources or more
# compiles the standard headers and the component and field layer once, the test programs gtest
# and gmock too. Not the JSON library: g++ then compiles its inline code into every file, which
# costs more than reading the header saves. Every file still includes what it uses: the builds
# without them (the fuzz build, -DPADVINDER_PCH=OFF) fail otherwise.
function(padvinder_precompiled_headers)
  if(NOT PADVINDER_PCH)
    return()
  endif()
  set(standard <algorithm> <cstdint> <functional> <map> <memory> <optional> <set> <string> <string_view>
               <unordered_map> <utility> <vector>)
  set(platform ${PROJECT_SOURCE_DIR}/src/platform/component.h ${PROJECT_SOURCE_DIR}/src/platform/fields.h)
  padvinder_targets_below(${PROJECT_SOURCE_DIR} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(sources ${target} SOURCES)
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    list(LENGTH sources count)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" OR count LESS 8)
      continue()  # a header file precompiled costs about as much as seven files save with it
    endif()
    set(headers ${standard})
    padvinder_links_platform(${target} platform_linked)
    if(platform_linked)
      list(APPEND headers ${platform})
    endif()
    if(target MATCHES "^test_")
      list(APPEND headers <gmock/gmock.h> <gtest/gtest.h>)
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
  endforeach()
endfunction()
