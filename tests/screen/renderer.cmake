add_executable(test_screenrenderer
  RendererMain.cpp
  DrawTextScreenTest.cpp
)
target_link_libraries(test_screenrenderer PRIVATE zel_screen Qt6::Gui GTest::gtest)
gtest_discover_tests(test_screenrenderer DISCOVERY_TIMEOUT 60
  PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
