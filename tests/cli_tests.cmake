# The design chain, and the command-line companion run as a process.
add_executable(chain_tests design_chain_test.cpp)
target_link_libraries(chain_tests PRIVATE coilcalc GTest::gtest_main)
gtest_discover_tests(chain_tests DISCOVERY_MODE PRE_TEST)

add_executable(cli_tests cli_test.cpp)
target_link_libraries(cli_tests PRIVATE coilcalc nlohmann_json::nlohmann_json GTest::gtest_main)
target_compile_definitions(cli_tests PRIVATE COILWIZARD_CLI="$<TARGET_FILE:coilwizard-cli>")
add_dependencies(cli_tests coilwizard-cli)
gtest_discover_tests(cli_tests DISCOVERY_MODE PRE_TEST)
