# The main window and the program (Qt Widgets).
add_library(zel_mainform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/MainForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFormFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainFormPaintBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZELApplication.cpp
)
target_include_directories(zel_mainform PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_mainform PUBLIC
  zel_appcore zel_screenmodel zel_screen zel_link zel_dialogs zel_document zel_support Qt6::Widgets)

add_executable(zel10prog ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(zel10prog PRIVATE zel_mainform)
target_compile_definitions(zel10prog PRIVATE ZEL10PROG_VERSION="${PROJECT_VERSION}")
