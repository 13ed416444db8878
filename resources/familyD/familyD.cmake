# Resources of the Gorvan plug-in (Chinese only).
#   ZENTA_FAMILY_D_INCLUDE   folder of resource.h (the ids for the code)
#   zenta_family_d_resources(<target>)   adds the .rc to the target
set(ZENTA_FAMILY_D_INCLUDE "${CMAKE_CURRENT_LIST_DIR}")
set(ZENTA_FAMILY_D_RC "${CMAKE_CURRENT_LIST_DIR}/familyD.rc")
file(GLOB ZENTA_FAMILY_D_RC_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.rc" "${CMAKE_CURRENT_LIST_DIR}/*.h"
     "${CMAKE_CURRENT_LIST_DIR}/../shared/*.h" "${CMAKE_CURRENT_LIST_DIR}/../shared/dlg_modal.rc"
     "${CMAKE_CURRENT_LIST_DIR}/../shared/local_ip_menu.rc" "${CMAKE_CURRENT_LIST_DIR}/../shared/network_page_parts.rci"
     "${CMAKE_CURRENT_LIST_DIR}/../familyC/dlg_info_pages.rc" "${CMAKE_CURRENT_LIST_DIR}/../familyC/port_parts.rci"
     "${CMAKE_CURRENT_LIST_DIR}/../familyC/older_common_ids.h" "${CMAKE_CURRENT_LIST_DIR}/../familyC/combo_lists.h")
set_source_files_properties("${ZENTA_FAMILY_D_RC}" PROPERTIES OBJECT_DEPENDS "${ZENTA_FAMILY_D_RC_DEPENDS}")

function(zenta_family_d_resources target)
  target_sources(${target} PRIVATE "${ZENTA_FAMILY_D_RC}")
  target_include_directories(${target} PRIVATE "${ZENTA_FAMILY_D_INCLUDE}")
endfunction()
