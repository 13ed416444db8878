# Shared build helpers of the project.

# Copies a deliverable into dist/ after every build.
function(zenta_dist target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ZENTA_DIST_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:${target}>" "${ZENTA_DIST_DIR}/"
    VERBATIM)
endfunction()

# The ctest fixture every Wine test requires: the clean prefix and the shared sessions are made
# before the first test and ended after the last one (scripts/wine-sessions.sh), so that no
# test's time-out counts their making. Display tests take a display of the test pool from
# ctest's resource file (scripts/xvfb.sh writes it; empty until a pool runs).
set(ZENTA_WINE_FIXTURE zenta_wine)
set(CTEST_RESOURCE_SPEC_FILE "${CMAKE_BINARY_DIR}/test-displays.json")
if(NOT EXISTS "${CTEST_RESOURCE_SPEC_FILE}")
  file(WRITE "${CTEST_RESOURCE_SPEC_FILE}"
       "{\"version\":{\"major\":1,\"minor\":0},\"local\":[{\"displays\":[]}]}\n")
endif()
function(zenta_wine_fixture)
  set(sessions "${CMAKE_SOURCE_DIR}/scripts/wine-sessions.sh")
  add_test(NAME wine.sessions.start COMMAND bash "${sessions}" start)
  add_test(NAME wine.sessions.stop COMMAND bash "${sessions}" stop)
  set_tests_properties(wine.sessions.start PROPERTIES FIXTURES_SETUP ${ZENTA_WINE_FIXTURE} TIMEOUT 900)
  set_tests_properties(wine.sessions.stop PROPERTIES FIXTURES_CLEANUP ${ZENTA_WINE_FIXTURE} TIMEOUT 120)
  set_tests_properties(wine.sessions.start wine.sessions.stop PROPERTIES
    ENVIRONMENT "ZENTA_WINE_PREFIX=${ZENTA_WINE_PREFIX}")
endfunction()

# zenta_test_needs_wine(<test>... [DISPLAY]): a test that runs Wine programs itself (a script, a
# driver) gets the fixture; with DISPLAY also a display of the pool of its own (its command takes
# it with take_test_display from scripts/xvfb.sh).
function(zenta_test_needs_wine)
  cmake_parse_arguments(N "DISPLAY" "" "" ${ARGN})
  set_property(TEST ${N_UNPARSED_ARGUMENTS} APPEND PROPERTY FIXTURES_REQUIRED ${ZENTA_WINE_FIXTURE})
  if(N_DISPLAY)
    # Window activation and keyboard focus belong to one X display and one Wine session: a test
    # that operates windows has a display (and sessions started on it) to itself.
    set_property(TEST ${N_UNPARSED_ARGUMENTS} APPEND PROPERTY LABELS display)
    set_property(TEST ${N_UNPARSED_ARGUMENTS} PROPERTY RESOURCE_GROUPS displays:1)
    set_property(TEST ${N_UNPARSED_ARGUMENTS} APPEND PROPERTY ENVIRONMENT ZENTA_WINE_DISPLAY=pool)
  endif()
endfunction()

# Adds a test that runs a Windows program under Wine.
#   zenta_wine_test(NAME <name> COMMAND <target-or-exe> [args...]
#                   [SESSION shared|fresh]   shared: the build's shared session (default);
#                                            fresh: a private copy of the clean prefix
#                   [DISPLAY]                operates windows: runs on a display of its own
#                   [PRIVATE_DIRECTORY]      runs from a private directory with links to the
#                                            programs, so files it keeps beside itself are its own
#                   [LANG <locale>]          e.g. zh_CN.UTF-8 for the Chinese resources
#                   [SERIAL]                 must not run beside other tests
#                   [COST <n>]               a test that runs long: ctest starts tests of higher
#                                            cost first (about its seconds; default 0)
#                   [SHARDS <n>]             a long GoogleTest program as n tests <name>.shard1 to
#                                            <name>.shard<n> that run side by side, each every n-th
#                                            case (GoogleTest's sharding); a shard that runs no
#                                            case fails; COST is the whole program's, each shard
#                                            gets its part
#                   [TIMEOUT <s>] [ENV <k=v>...] [WORKING_DIRECTORY <dir>])
function(zenta_wine_test)
  cmake_parse_arguments(W "DISPLAY;SERIAL;PRIVATE_DIRECTORY" "NAME;SESSION;LANG;TIMEOUT;WORKING_DIRECTORY;COST;SHARDS" "COMMAND;ENV" ${ARGN})
  if(NOT W_SESSION)
    set(W_SESSION shared)
  endif()
  if(NOT W_LANG)
    set(W_LANG en_US.UTF-8)
  endif()
  if(NOT W_TIMEOUT)
    set(W_TIMEOUT 300)
  endif()
  if(NOT W_WORKING_DIRECTORY)
    set(W_WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
  endif()
  if(NOT W_SHARDS)
    set(W_SHARDS 1)
  endif()
  set(env "ZENTA_WINE_PREFIX=${ZENTA_WINE_PREFIX}" "ZENTA_WINE_SESSION=${W_SESSION}"
          "LANG=${W_LANG}" "LC_ALL=${W_LANG}" ${W_ENV})
  math(EXPR last "${W_SHARDS} - 1")
  foreach(index RANGE ${last})
    set(name ${W_NAME})
    set(test_env ${env})
    if(W_SHARDS GREATER 1)
      # GoogleTest runs case i in shard i modulo n: together the shards run every case once.
      math(EXPR number "${index} + 1")
      set(name ${W_NAME}.shard${number})
      list(APPEND test_env GTEST_TOTAL_SHARDS=${W_SHARDS} GTEST_SHARD_INDEX=${index})
    endif()
    add_test(NAME ${name} COMMAND ${W_COMMAND} WORKING_DIRECTORY "${W_WORKING_DIRECTORY}")
    if(W_PRIVATE_DIRECTORY)
      list(APPEND test_env "ZENTA_PRIVATE_DIR=${CMAKE_BINARY_DIR}/testdirs/${name}")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${test_env}" TIMEOUT ${W_TIMEOUT})
    set(fail_patterns)
    if(W_SHARDS GREATER 1)
      # GoogleTest passes a run of no test at all: a shard left without cases (fewer cases than
      # shards, a filter that matches none) must not look green.
      list(APPEND fail_patterns "\\[  PASSED  \\] 0 tests")
    endif()
    if(W_LANG MATCHES "^zh_CN")
      # The code page 936 cases skip themselves elsewhere; in the Chinese run a skip means the
      # session did not get that code page, and must not look green.
      list(APPEND fail_patterns "needs code page 936")
    endif()
    if(fail_patterns)
      set_property(TEST ${name} PROPERTY FAIL_REGULAR_EXPRESSION "${fail_patterns}")
    endif()
    if(W_DISPLAY)
      zenta_test_needs_wine(${name} DISPLAY)
    else()
      zenta_test_needs_wine(${name})
    endif()
    if(W_SERIAL)
      set_property(TEST ${name} PROPERTY RUN_SERIAL TRUE)
    endif()
    if(W_COST)
      math(EXPR cost "(${W_COST} + ${W_SHARDS} - 1) / ${W_SHARDS}")
      set_property(TEST ${name} PROPERTY COST ${cost})
    endif()
  endforeach()
endfunction()
