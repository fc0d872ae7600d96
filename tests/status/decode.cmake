add_executable(test_statusdecode
  ${CMAKE_CURRENT_LIST_DIR}/StatusDecodeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusRowsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControllerStateTest.cpp
)
target_include_directories(test_statusdecode PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(test_statusdecode PRIVATE zel_statusdecode GTest::gtest_main)
gtest_discover_tests(test_statusdecode DISCOVERY_TIMEOUT 60)

# The status requests of the window, against a pseudo-terminal the test answers itself.
add_executable(test_statuspoller ${CMAKE_CURRENT_LIST_DIR}/StatusPollerTest.cpp)
target_link_libraries(test_statuspoller PRIVATE zel_statusdecode zel_sim GTest::gtest_main)
gtest_discover_tests(test_statuspoller DISCOVERY_TIMEOUT 60)
