# Resources of the first-generation plug-ins (Ambrel, Ambrel_GPRS, Birkan, Corvel) and ElvrenQw.
#   ZENTA_FAMILY_B_RC        the .rc to add to each plug-in DLL
#   ZENTA_FAMILY_B_INCLUDE   folder of resource.h (the ids for the code)
#   zenta_family_b_resources(<target> [VARIANT Standard|Gprs|UnspacedServerLabel|FourConnection])
#       adds the .rc to the target. Standard (the default): the first-generation resources (Ambrel,
#       Corvel); Gprs: Ambrel_GPRS's work-mode lists and start states; UnspacedServerLabel:
#       Birkan's server label; FourConnection: ElvrenQw's four-server port pages and string 215.
#       The variants are the ResourceVariant names of the profile rows.
set(ZENTA_FAMILY_B_INCLUDE "${CMAKE_CURRENT_LIST_DIR}")
set(ZENTA_FAMILY_B_RC "${CMAKE_CURRENT_LIST_DIR}/familyB.rc")
file(GLOB ZENTA_FAMILY_B_RC_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/*.rc" "${CMAKE_CURRENT_LIST_DIR}/*.h"
     "${CMAKE_CURRENT_LIST_DIR}/../shared/*")
set_source_files_properties("${ZENTA_FAMILY_B_RC}" PROPERTIES OBJECT_DEPENDS "${ZENTA_FAMILY_B_RC_DEPENDS}")

function(zenta_family_b_resources target)
  cmake_parse_arguments(R "" "VARIANT" "" ${ARGN})
  if(R_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "zenta_family_b_resources(${target}): unexpected arguments ${R_UNPARSED_ARGUMENTS}")
  endif()
  set(define "")
  if(NOT R_VARIANT OR R_VARIANT STREQUAL "Standard")
  elseif(R_VARIANT STREQUAL "Gprs")
    set(define ZENTA_FAMILY_B_GPRS=1)
  elseif(R_VARIANT STREQUAL "UnspacedServerLabel")
    set(define ZENTA_FAMILY_B_BIRKAN=1)
  elseif(R_VARIANT STREQUAL "FourConnection")
    set(define ZENTA_FAMILY_B_FOUR_CONNECTION=1)
  else()
    message(FATAL_ERROR "zenta_family_b_resources(${target}): unknown VARIANT ${R_VARIANT} "
                        "(Standard, Gprs, UnspacedServerLabel or FourConnection)")
  endif()
  target_sources(${target} PRIVATE "${ZENTA_FAMILY_B_RC}")
  target_include_directories(${target} PRIVATE "${ZENTA_FAMILY_B_INCLUDE}")
  if(define)
    target_compile_definitions(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${define}>)
  endif()
endfunction()
