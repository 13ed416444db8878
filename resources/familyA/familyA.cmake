# Resources of the second-generation plug-ins (AmbrelQx, DastorQx, BirkanQx, CorvelQx, ElvrenQx).
#   ZENTA_FAMILY_A_RC        the .rc to add to each plug-in DLL
#   ZENTA_FAMILY_A_INCLUDE   folder of resource.h (the ids for the code)
#   zenta_family_a_resources(<target> [VARIANT Standard|NoServerCheckBoxes])
#       adds the .rc to the target; NoServerCheckBoxes gives serial-port page 196 static server
#       labels in place of the per-server check boxes (CorvelQx, ElvrenQx). The variants are the
#       ResourceVariant names of the profile rows.
set(ZENTA_FAMILY_A_INCLUDE "${CMAKE_CURRENT_LIST_DIR}")
set(ZENTA_FAMILY_A_RC "${CMAKE_CURRENT_LIST_DIR}/familyA.rc")
file(GLOB ZENTA_FAMILY_A_RC_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.rc" "${CMAKE_CURRENT_LIST_DIR}/*.rci"
     "${CMAKE_CURRENT_LIST_DIR}/../shared/*"
     "${CMAKE_CURRENT_LIST_DIR}/*.h")
set_source_files_properties("${ZENTA_FAMILY_A_RC}" PROPERTIES OBJECT_DEPENDS "${ZENTA_FAMILY_A_RC_DEPENDS}")

function(zenta_family_a_resources target)
  cmake_parse_arguments(R "" "VARIANT" "" ${ARGN})
  if(R_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zenta_family_a_resources(${target}): unexpected arguments ${R_UNPARSED_ARGUMENTS}")
  endif()
  if(NOT R_VARIANT OR R_VARIANT STREQUAL "Standard")
  elseif(R_VARIANT STREQUAL "NoServerCheckBoxes")
    target_compile_definitions(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:ZENTA_SERVER_CHECK_BOXES=0>)
  else()
    message(FATAL_ERROR "zenta_family_a_resources(${target}): unknown VARIANT ${R_VARIANT} "
                        "(Standard or NoServerCheckBoxes)")
  endif()
  target_sources(${target} PRIVATE "${ZENTA_FAMILY_A_RC}")
  target_include_directories(${target} PRIVATE "${ZENTA_FAMILY_A_INCLUDE}")
endfunction()
