# The controller commands of the main window and VERIFY's result dialog.
target_sources(zel_mainform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainFormCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VerifyResultsForm.cpp
)
target_link_libraries(zel_mainform PUBLIC zel_commands)
