# The program's icon resources, compiled in from icons.qrc (the PNGs come from make_icons.py).
add_library(zel_resources STATIC
  Resources.cpp
  icons.qrc
)
target_include_directories(zel_resources PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zel_resources PUBLIC Qt6::Core)
