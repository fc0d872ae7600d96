# Qt Gui: paints the character grid into an image.
add_library(zel_screen STATIC
  BoxDrawing.cpp
  DrawTextScreen.cpp
  ScreenFont.cpp
)
target_include_directories(zel_screen PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zel_screen PUBLIC zel_screenmodel Qt6::Gui)
