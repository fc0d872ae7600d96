# zelctl's controller commands, run as a program against a simulated controller.
add_executable(test_zelctl_link ${CMAKE_CURRENT_LIST_DIR}/ZelctlLinkTest.cpp ${CMAKE_CURRENT_LIST_DIR}/ZelctlSignalTest.cpp)
target_include_directories(test_zelctl_link PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
target_compile_definitions(test_zelctl_link PRIVATE ZELCTL_PATH="$<TARGET_FILE:zelctl>")
target_link_libraries(test_zelctl_link PRIVATE zel_appcore zel_sim zel_link GTest::gtest_main)
add_dependencies(test_zelctl_link zelctl)
gtest_discover_tests(test_zelctl_link DISCOVERY_TIMEOUT 60)
