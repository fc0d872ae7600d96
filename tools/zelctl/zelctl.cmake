# zelctl: the command-line companion. Each command lives in a Cmd*.cpp file of
# its own, with its help; CmdHelp.cpp lists them.
add_executable(zelctl
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdHelp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StopSignal.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Arguments.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Json.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramSummary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegionReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdNew.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdShow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdCheck.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdDiff.cpp
)
target_include_directories(zelctl PRIVATE ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(zelctl PRIVATE ZEL_VERSION="${PROJECT_VERSION}")
target_link_libraries(zelctl PRIVATE zel_appcore zel_document zel_support)
include(${CMAKE_CURRENT_LIST_DIR}/controller_commands.cmake)
