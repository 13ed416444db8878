# The generated application file of a deliverable must compile for a build line that agrees with
# the model's profile row, and fail to compile, with its own message, for a model name the table
# lacks and for a lineage, resource family or resource variant the row does not name.
# Run with -DCXX=<compiler> -DINCLUDES=<dir;dir> -DTEMPLATE=<ModelApp.cpp.in> -DDIR=<scratch folder>.
set(flags -std=c++17 -fsyntax-only -DWIN32_LEAN_AND_MEAN)
foreach(dir ${INCLUDES})
  list(APPEND flags "-I${dir}")
endforeach()
# case | model | lineage | family | variant | application class (template or own) | expected error
set(cases
  "right|Ambrel|FirstGeneration|B|Standard|template|"
  "right_variant|Birkan|FirstGeneration|B|UnspacedServerLabel|template|"
  "right_no_check_boxes|CorvelQx|SecondGeneration|A|NoServerCheckBoxes|template|"
  "right_own_app|Gorvan|OlderSinglePort|D|Standard|own|"
  "misspelt|Ambrell|FirstGeneration|B|Standard|template|is not a model of the profile table"
  "lineage|Ambrel|SecondGeneration|B|Standard|template|is not a model of the lineage"
  "family|Ambrel|FirstGeneration|A|Standard|template|does not use resource family"
  "family_of_older|Faltor|OlderSinglePort|D|Standard|own|does not use resource family"
  "variant_left_out|Birkan|FirstGeneration|B|Standard|template|is not built with resource variant"
  "variant_of_other_model|Ambrel|FirstGeneration|B|Gprs|template|is not built with resource variant"
  "check_boxes_left_in|ElvrenQx|SecondGeneration|A|Standard|template|is not built with resource variant"
  "variant_unknown|Ambrel|FirstGeneration|B|Gprss|template|Gprss")
set(failed "")
foreach(c ${cases})
  string(REPLACE "|" ";" parts "${c}")
  list(GET parts 0 name)
  list(GET parts 1 ZENTA_MODEL)
  list(GET parts 2 ZENTA_LINEAGE)
  list(GET parts 3 ZENTA_FAMILY)
  list(GET parts 4 ZENTA_VARIANT)
  list(GET parts 5 app)
  list(LENGTH parts n)
  set(expected "")
  if(n GREATER 6)
    list(GET parts 6 expected)
  endif()
  set(ZENTA_APP_CLASS C${ZENTA_MODEL}App)
  if(app STREQUAL "own")
    set(ZENTA_APP_FROM_TEMPLATE OFF)
  else()
    set(ZENTA_APP_FROM_TEMPLATE ON)
  endif()
  configure_file("${TEMPLATE}" "${DIR}/${name}.cpp" @ONLY)
  execute_process(COMMAND ${CXX} ${flags} "${DIR}/${name}.cpp" RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(expected STREQUAL "")
    if(NOT rc EQUAL 0)
      string(APPEND failed "${name}: does not compile:\n${err}\n")
    endif()
    # The application object comes from the template only where the model brings no class.
    execute_process(COMMAND ${CXX} ${flags} -E -P "${DIR}/${name}.cpp" OUTPUT_VARIABLE expanded ERROR_QUIET)
    string(FIND "${expanded}" "${ZENTA_APP_CLASS} theApp;" at)
    if(app STREQUAL "own" AND NOT at EQUAL -1)
      string(APPEND failed "${name}: defines theApp beside the model's own application class\n")
    elseif(app STREQUAL "template" AND at EQUAL -1)
      string(APPEND failed "${name}: defines no application object\n")
    endif()
  elseif(rc EQUAL 0)
    string(APPEND failed "${name}: compiles, but must fail with \"${expected}\"\n")
  elseif(NOT err MATCHES "${expected}")
    string(APPEND failed "${name}: fails for another reason:\n${err}\n")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "${failed}")
endif()
message(STATUS "every application-file check behaved")
