# Tests of the older single-port lineage: its library on its own, and Faltor.dll through the
# test host (exports without windows; dialogs operated by the UI driver in both languages).
add_executable(older_lineage_unit_tests older/test_older_lineage.cpp older/profile_faltor.cpp PluginFixture.cpp)
target_link_libraries(older_lineage_unit_tests PRIVATE older_lineage plugin_core setting_import testhost gtest_main)
zenta_wine_test(NAME older.unit COMMAND older_lineage_unit_tests)
set_tests_properties(older.unit PROPERTIES RESOURCE_LOCK host-directory-files)

add_executable(faltor_export_tests older/test_faltor_exports.cpp PluginFixture.cpp)
target_link_libraries(faltor_export_tests PRIVATE zenta_records setting_import testhost gtest_main)
add_dependencies(faltor_export_tests Faltor Gorvan)
zenta_wine_test(NAME faltor.exports COMMAND faltor_export_tests)
set_tests_properties(faltor.exports PROPERTIES RESOURCE_LOCK host-directory-files)
