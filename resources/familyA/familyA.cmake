# Resources of the second-generation plug-ins (AmbrelQx, DastorQx, BirkanQx, CorvelQx, ElvrenQx).
#   ZENTA_FAMILY_A_RC        the .rc to add to each plug-in DLL
#   ZENTA_FAMILY_A_INCLUDE   folder of resource.h (the ids for the code)
#   zenta_family_a_resources(<target> [NO_SERVER_CHECK_BOXES])
#       adds the .rc to the target; NO_SERVER_CHECK_BOXES gives serial-port page 196 static
#       server labels in place of the per-server check boxes (CorvelQx, ElvrenQx).
set(ZENTA_FAMILY_A_INCLUDE "${CMAKE_CURRENT_LIST_DIR}")
set(ZENTA_FAMILY_A_RC "${CMAKE_CURRENT_LIST_DIR}/familyA.rc")
file(GLOB ZENTA_FAMILY_A_RC_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.rc" "${CMAKE_CURRENT_LIST_DIR}/*.rci"
     "${CMAKE_CURRENT_LIST_DIR}/../shared/*"
     "${CMAKE_CURRENT_LIST_DIR}/*.h")
set_source_files_properties("${ZENTA_FAMILY_A_RC}" PROPERTIES OBJECT_DEPENDS "${ZENTA_FAMILY_A_RC_DEPENDS}")

function(zenta_family_a_resources target)
  cmake_parse_arguments(R "NO_SERVER_CHECK_BOXES" "" "" ${ARGN})
  target_sources(${target} PRIVATE "${ZENTA_FAMILY_A_RC}")
  target_include_directories(${target} PRIVATE "${ZENTA_FAMILY_A_INCLUDE}")
  if(R_NO_SERVER_CHECK_BOXES)
    target_compile_definitions(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:ZENTA_SERVER_CHECK_BOXES=0>)
  endif()
endfunction()
