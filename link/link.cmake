# The serial port (its backends in files of their own) and the controller protocol.
add_library(zel_link STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ComPort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PortPaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PortBackendFactory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MemoryPort.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PortFailure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZELLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LinkTexts.cpp
)
# The system's serial device, by platform.
if(UNIX)
  target_sources(zel_link PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/TermiosPort.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UucpLockPosix.cpp
  )
endif()
target_include_directories(zel_link PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_link PUBLIC zel_support zel_document)
