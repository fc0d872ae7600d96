# Status block decoding, controller state and the status window's requests:
# plain C++, shared by the status window and zelctl.
add_library(zel_statusdecode STATIC
  ${CMAKE_CURRENT_LIST_DIR}/StatusDecode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControllerState.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusPoller.cpp
)
target_include_directories(zel_statusdecode PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_statusdecode PUBLIC zel_document zel_link zel_support)
