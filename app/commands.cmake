# The controller commands' sequences of steps, shared by the main window and zelctl.
add_library(zel_commands STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ControllerCommands.cpp
)
target_include_directories(zel_commands PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_commands PUBLIC zel_appcore zel_statusdecode zel_link zel_document)
