# The program's windows on a virtual X server: a probe that opens them all at
# once, read by a test through the window system's tools.
add_executable(zel_window_probe ${CMAKE_CURRENT_LIST_DIR}/WindowTitleProbe.cpp)
target_link_libraries(zel_window_probe PRIVATE zel_mainform)
target_sources(test_mainform PRIVATE ${CMAKE_CURRENT_LIST_DIR}/WindowTitlesTest.cpp)
target_compile_definitions(test_mainform PRIVATE ZEL_WINDOW_PROBE_EXECUTABLE="$<TARGET_FILE:zel_window_probe>")
add_dependencies(test_mainform zel_window_probe)
