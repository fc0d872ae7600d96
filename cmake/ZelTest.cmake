# zel_add_test(<name> SOURCES <files...> LIBRARIES <libraries...> [GUI]
#              [PROPERTIES <test properties...>])
#
# A test binary and its tests, discovered at build time. A GUI test binary
# brings its own main() (tests/common/GuiTestMain.h), which puts it on Qt's
# offscreen platform unless QT_QPA_PLATFORM names another; the others use
# GoogleTest's. PROPERTIES go to each test discovered.
#
# A cross build (Windows under wine) runs each binary as one test, after the
# fixture "wine" has readied wine (tests/CMakeLists.txt).
function(zel_add_test name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "GUI" "" "SOURCES;LIBRARIES;PROPERTIES")
  add_executable(${name} ${ARG_SOURCES})
  if(ARG_GUI)
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} zel_testkit_gui)
  else()
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} zel_testkit GTest::gtest_main)
  endif()
  if(CMAKE_CROSSCOMPILING)
    # Under wine every start costs: one test per binary, after wine is ready.
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine ${ARG_PROPERTIES})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${ARG_PROPERTIES})
  endif()
endfunction()
