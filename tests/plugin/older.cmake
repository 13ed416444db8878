# Tests of the older single-port lineage: its library on its own, and Faltor.dll through the
# test host (exports without windows; dialogs operated by the UI driver in both languages).
add_executable(older_lineage_unit_tests older/test_older_lineage.cpp older/profile_faltor.cpp PluginFixture.cpp)
target_link_libraries(older_lineage_unit_tests PRIVATE older_lineage plugin_core setting_import testhost gtest_main)
zenta_wine_test(NAME older.unit COMMAND older_lineage_unit_tests PRIVATE_DIRECTORY)

add_executable(faltor_export_tests older/test_faltor_exports.cpp PluginFixture.cpp)
target_link_libraries(faltor_export_tests PRIVATE zenta_records setting_import testhost gtest_main)
add_dependencies(faltor_export_tests Faltor Gorvan)
zenta_wine_test(NAME faltor.exports COMMAND faltor_export_tests PRIVATE_DIRECTORY)

# faltor_dialog_test(<name> <source>): Faltor.dll's sheets and dialogs by the UI driver, in
# English and in Chinese.
include(${CMAKE_SOURCE_DIR}/tests/uidriver/UiDriverTest.cmake)
function(faltor_dialog_test name source)
  add_executable(faltor_${name}_tests older/${source} older/FaltorSheetTest.cpp SheetFixture.cpp PluginFixture.cpp)
  target_include_directories(faltor_${name}_tests BEFORE PRIVATE "${CMAKE_SOURCE_DIR}/resources/familyC")
  target_link_libraries(faltor_${name}_tests PRIVATE classlib zenta_records setting_import testhost uidriver gtest_main)
  add_dependencies(faltor_${name}_tests Faltor)
  uidriver_test(NAME faltor.${name} COMMAND faltor_${name}_tests TIMEOUT 600 PRIVATE_DIRECTORY)
  uidriver_test(NAME faltor.${name}.zh COMMAND faltor_${name}_tests LANG zh_CN.UTF-8 TIMEOUT 600 PRIVATE_DIRECTORY)
endfunction()

faltor_dialog_test(sheets test_faltor_setting_sheets.cpp)
faltor_dialog_test(batch test_faltor_batch.cpp)
target_sources(faltor_batch_tests PRIVATE BatchNetDriver.cpp)
faltor_dialog_test(status test_faltor_status_and_dialogs.cpp)

# The local-address button on real adapters: network namespaces made by the test (root, iproute2).
add_executable(faltor_local_address_tests older/test_faltor_local_address.cpp older/FaltorSheetTest.cpp SheetFixture.cpp PluginFixture.cpp)
target_include_directories(faltor_local_address_tests BEFORE PRIVATE "${CMAKE_SOURCE_DIR}/resources/familyC")
target_link_libraries(faltor_local_address_tests PRIVATE classlib zenta_records setting_import testhost uidriver gtest_main)
add_dependencies(faltor_local_address_tests Faltor)
add_test(NAME faltor.local_address.netns
         COMMAND bash "${CMAKE_CURRENT_SOURCE_DIR}/faltor_local_address_netns.sh" "$<TARGET_FILE:faltor_local_address_tests>"
                 "${ZENTA_WINE_PREFIX}" "${CMAKE_BINARY_DIR}/testdirs/faltor.local_address.netns")
set_tests_properties(faltor.local_address.netns PROPERTIES TIMEOUT 300)
zenta_test_needs_wine(faltor.local_address.netns DISPLAY)
