# The command-line companion run as a process.
find_package(nlohmann_json 3 REQUIRED)
add_executable(cli_tests cli_test.cpp)
target_link_libraries(cli_tests PRIVATE coildesign nlohmann_json::nlohmann_json GTest::gtest_main)
target_compile_definitions(cli_tests PRIVATE COILWIZARD_CLI="$<TARGET_FILE:coilwizard-cli>"
  COIL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
add_dependencies(cli_tests coilwizard-cli)
gtest_discover_tests(cli_tests DISCOVERY_MODE PRE_TEST)

# The same designs typed into the real windows.
if(COIL_BUILD_GUI)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(cli_walk_test cli_walk_test.cpp gui_fixture.h)
  target_link_libraries(cli_walk_test PRIVATE coilwindows Qt6::Test)
  target_compile_definitions(cli_walk_test PRIVATE COILWIZARD_CLI="$<TARGET_FILE:coilwizard-cli>")
  add_dependencies(cli_walk_test coilwizard-cli)
  add_test(NAME cli_walk_test COMMAND cli_walk_test)
  set_tests_properties(cli_walk_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endif()
