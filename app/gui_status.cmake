# The STATUS command of the main window.
target_sources(zel_mainform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainFormStatus.cpp)
target_link_libraries(zel_mainform PUBLIC zel_statusform zel_statusdecode)
