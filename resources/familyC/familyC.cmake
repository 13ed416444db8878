# Resources of the Faltor plug-in (family C).
#   ZENTA_FAMILY_C_RC        the .rc to add to the plug-in DLL
#   ZENTA_FAMILY_C_INCLUDE   folder of resource.h (the ids for the code)
#   zenta_family_c_resources(<target>)   adds the .rc to the target
set(ZENTA_FAMILY_C_INCLUDE "${CMAKE_CURRENT_LIST_DIR}")
set(ZENTA_FAMILY_C_RC "${CMAKE_CURRENT_LIST_DIR}/familyC.rc")
file(GLOB ZENTA_FAMILY_C_RC_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.rc" "${CMAKE_CURRENT_LIST_DIR}/*.rci"
     "${CMAKE_CURRENT_LIST_DIR}/*.h" "${CMAKE_CURRENT_LIST_DIR}/../shared/*.h"
     "${CMAKE_CURRENT_LIST_DIR}/../shared/dlg_modal.rc" "${CMAKE_CURRENT_LIST_DIR}/../shared/local_ip_menu.rc")
set_source_files_properties("${ZENTA_FAMILY_C_RC}" PROPERTIES OBJECT_DEPENDS "${ZENTA_FAMILY_C_RC_DEPENDS}")

function(zenta_family_c_resources target)
  target_sources(${target} PRIVATE "${ZENTA_FAMILY_C_RC}")
  target_include_directories(${target} PRIVATE "${ZENTA_FAMILY_C_INCLUDE}")
endfunction()
