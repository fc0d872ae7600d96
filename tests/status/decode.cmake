add_executable(test_statusdecode
  ${CMAKE_CURRENT_LIST_DIR}/StatusDecodeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusRowsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControllerStateTest.cpp
)
target_include_directories(test_statusdecode PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(test_statusdecode PRIVATE zel_statusdecode GTest::gtest_main)
gtest_discover_tests(test_statusdecode DISCOVERY_TIMEOUT 60)
