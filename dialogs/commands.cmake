# The dialogs of the controller commands: program number and port selection.
target_sources(zel_dialogs PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/OKCancelForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramNumberForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RS232ModeForm.cpp
)
target_link_libraries(zel_dialogs PUBLIC zel_link)
