# Tests of Gorvan.dll: exports without windows, and its sheets operated by the UI driver in a
# Chinese session (the plug-in's texts are Chinese only).
add_executable(gorvan_export_tests gorvan/test_gorvan_exports.cpp PluginFixture.cpp)
target_link_libraries(gorvan_export_tests PRIVATE zenta_records setting_import testhost gtest_main)
add_dependencies(gorvan_export_tests Gorvan)
zenta_wine_test(NAME gorvan.exports COMMAND gorvan_export_tests PRIVATE_DIRECTORY)

add_executable(gorvan_sheet_tests gorvan/test_gorvan_sheets.cpp gorvan/test_gorvan_batch.cpp
               gorvan/test_gorvan_local_address.cpp BatchNetDriver.cpp
               SheetFixture.cpp PluginFixture.cpp)
target_include_directories(gorvan_sheet_tests PRIVATE "${CMAKE_SOURCE_DIR}/resources/familyD")
target_link_libraries(gorvan_sheet_tests PRIVATE classlib zenta_records setting_import testhost uidriver gtest_main)
add_dependencies(gorvan_sheet_tests Gorvan AmbrelQx)
uidriver_test(NAME gorvan.sheets.zh COMMAND gorvan_sheet_tests LANG zh_CN.UTF-8 TIMEOUT 600 PRIVATE_DIRECTORY)
# The local-address cases, each in a network namespace with the adapters it needs.
add_test(NAME gorvan.local_address.netns
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/gorvan/local_address_netns.sh" "$<TARGET_FILE:gorvan_sheet_tests>"
                 "${ZENTA_WINE_PREFIX}" "${CMAKE_BINARY_DIR}/testdirs/gorvan.local_address.netns")
set_tests_properties(gorvan.local_address.netns PROPERTIES TIMEOUT 300)
zenta_test_needs_wine(gorvan.local_address.netns DISPLAY)
