# What every fuzz target links, in the libFuzzer build (fuzz/) and in the
# corpus replay tests (tests/fuzz/) alike: the plain libraries, and the parts
# of zelctl that the targets reach as two libraries of their own: argument
# parsing and the identity and status reports.
set(ZEL_FUZZ_LIBRARIES zel_support zel_document zel_appcore zel_link zel_statusdecode zel_fuzz_arguments
    zel_fuzz_report)
if(NOT TARGET zel_fuzz_arguments)
  set(zelctl ${PROJECT_SOURCE_DIR}/tools/zelctl)
  add_library(zel_fuzz_arguments STATIC ${zelctl}/Arguments.cpp ${zelctl}/ProgramNumberOption.cpp)
  target_include_directories(zel_fuzz_arguments PUBLIC ${zelctl})
  target_link_libraries(zel_fuzz_arguments PUBLIC zel_appcore)
  add_library(zel_fuzz_report STATIC ${zelctl}/Json.cpp ${zelctl}/IdentityReport.cpp ${zelctl}/StatusReport.cpp)
  target_include_directories(zel_fuzz_report PUBLIC ${zelctl})
  target_link_libraries(zel_fuzz_report PUBLIC zel_statusdecode)
endif()
file(GLOB ZEL_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/fuzz_*.cpp)
