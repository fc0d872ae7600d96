add_executable(test_zelsim
  ${CMAKE_CURRENT_LIST_DIR}/ZelsimTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimOptionsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimPaceTest.cpp
  ${PROJECT_SOURCE_DIR}/tools/zelsim/SimOptions.cpp
)
target_include_directories(test_zelsim PRIVATE ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
target_compile_definitions(test_zelsim PRIVATE ZELSIM_PATH="$<TARGET_FILE:zelsim>" ZEL_VERSION="${PROJECT_VERSION}")
target_link_libraries(test_zelsim PRIVATE zel_sim zel_link GTest::gtest_main)
add_dependencies(test_zelsim zelsim)
gtest_discover_tests(test_zelsim DISCOVERY_TIMEOUT 60)
