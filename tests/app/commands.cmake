# The controller commands' sequences against a simulated controller on a
# pseudo-terminal, with a scripted user at the dialogs.
add_executable(zel_commands_tests
  ${CMAKE_CURRENT_LIST_DIR}/ControllerCommandsTest.cpp
)
target_include_directories(zel_commands_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(zel_commands_tests PRIVATE zel_commands zel_sim GTest::gtest_main)
gtest_discover_tests(zel_commands_tests DISCOVERY_TIMEOUT 60)
