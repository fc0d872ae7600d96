add_library(zel_document STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ZELFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZELFileFields.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZELFileLines.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZELFileIO.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageMap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageProgramNumber.cpp
)
target_include_directories(zel_document PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_document PUBLIC zel_support)
