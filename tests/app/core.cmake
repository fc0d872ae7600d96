add_executable(test_appcore
  ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DefaultProgramTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StampClockTest.cpp
)
target_include_directories(test_appcore PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(test_appcore PRIVATE zel_appcore GTest::gtest_main)
gtest_discover_tests(test_appcore DISCOVERY_TIMEOUT 60)
