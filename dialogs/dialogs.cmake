# The message box helper and the program's own small dialogs (Qt Widgets).
add_library(zel_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MessageDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InfoForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LabelFit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DialogControls.cpp
)
target_include_directories(zel_dialogs PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_dialogs PUBLIC Qt6::Widgets)
