# The STATUS command of the real main window against a simulated controller
# linked as the installation's COM port.
add_executable(test_mainform_status
  ${CMAKE_CURRENT_LIST_DIR}/MainFormTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFormStatusTest.cpp
)
target_include_directories(test_mainform_status PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(test_mainform_status PRIVATE zel_mainform zel_sim zel_guitest GTest::gtest)
gtest_discover_tests(test_mainform_status DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
