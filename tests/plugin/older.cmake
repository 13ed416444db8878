# Tests of the older single-port lineage: its library on its own, and Faltor.dll through the
# test host (exports without windows; dialogs operated by the UI driver in both languages).
add_executable(older_lineage_unit_tests older/test_older_lineage.cpp older/profile_faltor.cpp PluginFixture.cpp)
target_link_libraries(older_lineage_unit_tests PRIVATE older_lineage plugin_core setting_import testhost gtest_main)
zenta_wine_test(NAME older.unit COMMAND older_lineage_unit_tests)
set_tests_properties(older.unit PROPERTIES RESOURCE_LOCK host-directory-files)
