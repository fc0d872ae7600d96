# The controller simulator: a library for tests and benchmarks, and the
# zelsim program for people without hardware.
add_library(zel_sim STATIC
  ${CMAKE_CURRENT_LIST_DIR}/ZELSimulator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimServer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimPty.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimPace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimFaults.cpp
)
target_include_directories(zel_sim PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(zel_sim PUBLIC zel_link zel_document zel_support)
find_package(Threads REQUIRED)
target_link_libraries(zel_sim PUBLIC Threads::Threads)

add_executable(zelsim
  ${CMAKE_CURRENT_LIST_DIR}/main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimOptions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimDeviceLink.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SimLinkOwner.cpp
)
target_link_libraries(zelsim PRIVATE zel_sim zel_appcore)
target_compile_definitions(zelsim PRIVATE ZEL_VERSION="${PROJECT_VERSION}")
