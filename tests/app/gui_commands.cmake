# The controller commands of the real main window against a simulated
# controller, and VERIFY's result dialog.
add_executable(test_mainform_commands
  ${CMAKE_CURRENT_LIST_DIR}/MainFormTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFormCommandsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VerifyResultsFormTest.cpp
)
target_include_directories(test_mainform_commands PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(test_mainform_commands PRIVATE zel_mainform zel_sim zel_guitest GTest::gtest)
gtest_discover_tests(test_mainform_commands DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
