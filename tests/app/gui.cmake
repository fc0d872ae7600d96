add_executable(test_mainform
  ${CMAKE_CURRENT_LIST_DIR}/MainFormTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFormErrorHandlerTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFormFilesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFormStartupTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramVersionTest.cpp
)
target_include_directories(test_mainform PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(test_mainform PRIVATE zel_mainform zel_guitest zel_testkit GTest::gtest)
gtest_discover_tests(test_mainform DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# The screenshot test starts the real program on a virtual X server.
target_sources(test_mainform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainFormScreenshotTest.cpp)
target_compile_definitions(test_mainform PRIVATE
  ZEL10PROG_EXECUTABLE="$<TARGET_FILE:zel10prog>"
  ZEL_PROJECT_VERSION="${PROJECT_VERSION}"
  ZEL_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
add_dependencies(test_mainform zel10prog)
