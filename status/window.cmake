# The status window's geometry and layout record: plain code the tests call directly.
add_library(zel_statuslayout STATIC
  ${CMAKE_CURRENT_LIST_DIR}/StatusGeometry.cpp
)
target_include_directories(zel_statuslayout PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_statuslayout PUBLIC zel_statusdecode)

# The status window (Qt Widgets).
add_library(zel_statusform STATIC
  ${CMAKE_CURRENT_LIST_DIR}/StatusForm.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusFormColumn.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatusImages.cpp
)
target_include_directories(zel_statusform PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_statusform PUBLIC
  zel_statuslayout zel_statusdecode zel_resources zel_document zel_support Qt6::Widgets)
