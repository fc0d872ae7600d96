# Plain C++: the character grid and the main screen layout, no Qt.
add_library(zel_screenmodel STATIC
  TextScreen.cpp
  MainScreen.cpp
  ScreenFit.cpp
)
set_target_properties(zel_screenmodel PROPERTIES AUTOMOC OFF AUTORCC OFF)
target_include_directories(zel_screenmodel PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zel_screenmodel PUBLIC zel_support zel_document)
