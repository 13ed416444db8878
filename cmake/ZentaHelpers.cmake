# Shared build helpers of the project.

# Copies a deliverable into dist/ after every build.
function(zenta_dist target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory "${ZENTA_DIST_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "$<TARGET_FILE:${target}>" "${ZENTA_DIST_DIR}/"
    VERBATIM)
endfunction()

# Adds a test that runs a Windows program under Wine.
#   zenta_wine_test(NAME <name> COMMAND <target-or-exe> [args...]
#                   [SESSION shared|fresh]   shared: the build's prefix (default);
#                                            fresh: a private copy of the clean prefix
#                   [DISPLAY]                needs the X display (Xvfb in CI)
#                   [LANG <locale>]          e.g. zh_CN.UTF-8 for the Chinese resources
#                   [SERIAL]                 must not run beside other tests
#                   [TIMEOUT <s>] [ENV <k=v>...] [WORKING_DIRECTORY <dir>])
function(zenta_wine_test)
  cmake_parse_arguments(W "DISPLAY;SERIAL" "NAME;SESSION;LANG;TIMEOUT;WORKING_DIRECTORY" "COMMAND;ENV" ${ARGN})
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
  add_test(NAME ${W_NAME} COMMAND ${W_COMMAND} WORKING_DIRECTORY "${W_WORKING_DIRECTORY}")
  set(env "ZENTA_WINE_PREFIX=${ZENTA_WINE_PREFIX}" "ZENTA_WINE_SESSION=${W_SESSION}"
          "LANG=${W_LANG}" "LC_ALL=${W_LANG}" ${W_ENV})
  set_tests_properties(${W_NAME} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${W_TIMEOUT})
  if(W_DISPLAY)
    # Window activation and keyboard focus belong to the one X display: tests that operate
    # windows take turns on it.
    set_property(TEST ${W_NAME} APPEND PROPERTY LABELS display)
    set_property(TEST ${W_NAME} APPEND PROPERTY RESOURCE_LOCK x-display)
  endif()
  if(W_SERIAL)
    set_property(TEST ${W_NAME} PROPERTY RUN_SERIAL TRUE)
  endif()
endfunction()
