# zel_add_test(<name> SOURCES <files...> LIBRARIES <libraries...> [GUI]
#              [PROPERTIES <test properties...>])
#
# A test binary and its tests, discovered at build time. A GUI test binary
# brings its own main() (tests/common/GuiTestMain.h), which puts it on Qt's
# offscreen platform unless QT_QPA_PLATFORM names another; the others use
# GoogleTest's. PROPERTIES go to each test discovered.
function(zel_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "GUI" "" "SOURCES;LIBRARIES;PROPERTIES")
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} zel_testkit_gui)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} zel_testkit GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
endfunction()
