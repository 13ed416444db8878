# uidriver_test(NAME <name> COMMAND <target> [args...] [LANG <locale>] [TIMEOUT <s>] [ENV <k=v>...])
# A dialog test under Wine on the display, in a private session whose windows are unmanaged
# (see unmanaged-windows.sh): about 2 s faster per dialog than a managed window under Xvfb.
# Such tests run one at a time.
include_guard(GLOBAL)
set(UIDRIVER_UNMANAGED_SETUP "${CMAKE_CURRENT_LIST_DIR}/unmanaged-windows.sh")
function(uidriver_test)
  cmake_parse_arguments(U "" "NAME;LANG;TIMEOUT" "COMMAND;ENV" ${ARGN})
  set(extra)
  if(U_LANG)
    list(APPEND extra LANG ${U_LANG})
  endif()
  if(U_TIMEOUT)
    list(APPEND extra TIMEOUT ${U_TIMEOUT})
  endif()
  zenta_wine_test(NAME ${U_NAME} COMMAND ${U_COMMAND} DISPLAY SESSION fresh ${extra}
                  ENV "ZENTA_WINE_SETUP=bash ${UIDRIVER_UNMANAGED_SETUP}" ${U_ENV})
  # Dialog tests side by side take each other's activation (menus close, focus moves): one at a time.
  set_property(TEST ${U_NAME} PROPERTY RESOURCE_LOCK uidriver_display)
endfunction()
