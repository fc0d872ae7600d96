# Plain C++ part of the application: settings file and default program builder.
add_library(zel_appcore STATIC
  DefaultProgram.cpp
  PcClock.cpp
  Settings.cpp
)
target_include_directories(zel_appcore PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zel_appcore PUBLIC zel_document zel_support)
