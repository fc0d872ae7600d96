# The dialogs of the controller commands: program number and port selection.
add_executable(test_dialogs_commands
  ${CMAKE_CURRENT_LIST_DIR}/DialogsTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabelFitTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramNumberFormTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RS232ModeFormTest.cpp
)
target_include_directories(test_dialogs_commands PRIVATE
  ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_SOURCE_DIR}/tests/app ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(test_dialogs_commands PRIVATE zel_dialogs zel_guitest GTest::gtest)
gtest_discover_tests(test_dialogs_commands DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
