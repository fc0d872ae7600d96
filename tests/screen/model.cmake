add_executable(test_screenmodel
  TextScreenTest.cpp
  MainScreenTest.cpp
  ScreenFitTest.cpp
)
set_target_properties(test_screenmodel PROPERTIES AUTOMOC OFF AUTORCC OFF)
target_link_libraries(test_screenmodel PRIVATE zel_screenmodel GTest::gtest_main)
gtest_discover_tests(test_screenmodel DISCOVERY_TIMEOUT 60)
