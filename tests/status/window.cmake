find_package(Qt6 REQUIRED COMPONENTS Test)

# The status window's geometry: plain arithmetic, no Qt.
add_executable(test_statusgeometry ${CMAKE_CURRENT_LIST_DIR}/StatusGeometryTest.cpp)
target_include_directories(test_statusgeometry PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(test_statusgeometry PRIVATE zel_statuslayout GTest::gtest_main)
gtest_discover_tests(test_statusgeometry DISCOVERY_TIMEOUT 60)

# The status window itself, driven as a user would under the offscreen platform.
add_executable(test_statusform
  ${CMAKE_CURRENT_LIST_DIR}/StatusWindowTestMain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusFormTest.cpp
)
target_include_directories(test_statusform PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(test_statusform PRIVATE zel_statusform zel_guitest GTest::gtest)
gtest_discover_tests(test_statusform DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)

# Eight columns on a virtual X server (skipped without Xvfb); keeps a screenshot.
add_executable(test_status_screenshot
  ${CMAKE_CURRENT_LIST_DIR}/StatusFormScreenshotTest.cpp
)
target_link_libraries(test_status_screenshot PRIVATE zel_statusform zel_sim zel_testkit Qt6::Test GTest::gtest_main)
target_compile_definitions(test_status_screenshot PRIVATE ZEL_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots")
gtest_discover_tests(test_status_screenshot DISCOVERY_TIMEOUT 60)

# The status window under the window manager openbox on virtual X servers
# (skipped without Xvfb or openbox); frames are dragged with xdotool.
add_executable(test_status_wm
  ${CMAKE_CURRENT_LIST_DIR}/StatusFormWindowManagerTest.cpp
)
target_include_directories(test_status_wm PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
target_link_libraries(test_status_wm PRIVATE zel_statusform zel_testkit Qt6::Test GTest::gtest_main)
gtest_discover_tests(test_status_wm DISCOVERY_TIMEOUT 60)
