find_package(Qt6 REQUIRED COMPONENTS Test)

# Answers modal windows in GUI tests as a user would.
add_library(zel_guitest STATIC ${CMAKE_CURRENT_LIST_DIR}/ModalAnswer.cpp)
target_include_directories(zel_guitest PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_guitest PUBLIC Qt6::Widgets Qt6::Test GTest::gtest)

add_executable(test_dialogs
  ${CMAKE_CURRENT_LIST_DIR}/DialogsTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoFormTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MessageDialogTest.cpp
)
target_link_libraries(test_dialogs PRIVATE zel_dialogs zel_guitest GTest::gtest)
gtest_discover_tests(test_dialogs DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
