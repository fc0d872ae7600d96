# The controller commands of zelctl: the main window's command sequences with
# a console user interface.
target_sources(zelctl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ControllerConnection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsoleCommandUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransferProgress.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramNumberOption.cpp
  ${CMAKE_CURRENT_LIST_DIR}/IdentityReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusReport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdPorts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdInfo.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdDump.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdLoad.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdVerify.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdInit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CmdStatus.cpp
)
target_link_libraries(zelctl PRIVATE zel_commands zel_statusdecode)
