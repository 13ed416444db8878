# uidriver_test(NAME <name> COMMAND <target> [args...] [LANG <locale>] [TIMEOUT <s>] [ENV <k=v>...]
#               [PRIVATE_DIRECTORY] [COST <n>] [SHARDS <n>])
# A dialog test under Wine on a display of its own, in a private session whose windows are
# unmanaged (see unmanaged-windows.sh): about 2 s faster per dialog than a managed window under
# Xvfb. PRIVATE_DIRECTORY, COST, SHARDS: see zenta_wine_test().
include_guard(GLOBAL)
function(uidriver_test)
  cmake_parse_arguments(U "PRIVATE_DIRECTORY" "NAME;LANG;TIMEOUT;COST;SHARDS" "COMMAND;ENV" ${ARGN})
  set(extra)
  foreach(option LANG TIMEOUT COST SHARDS)
    if(U_${option})
      list(APPEND extra ${option} ${U_${option}})
    endif()
  endforeach()
  if(U_PRIVATE_DIRECTORY)
    list(APPEND extra PRIVATE_DIRECTORY)
  endif()
  # The display and the fresh session are the test's own: no other test takes its activation
  # (menus close, focus moves when another program's window becomes active).
  # (The script's path is taken from the function's own file: a variable set beside the include
  # guard would exist only in the first directory that includes this file.)
  zenta_wine_test(NAME ${U_NAME} COMMAND ${U_COMMAND} DISPLAY SESSION fresh ${extra}
                  ENV "ZENTA_WINE_SETUP=bash ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/unmanaged-windows.sh" ${U_ENV})
endfunction()
