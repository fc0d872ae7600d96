# What every fuzz target links, in the libFuzzer build (fuzz/) and in the
# corpus replay tests (tests/fuzz/) alike: the plain libraries, and the parts
# of zelctl that the targets reach, as a library of their own.
set(ZEL_FUZZ_LIBRARIES zel_support zel_document zel_appcore zel_link zel_statusdecode zel_fuzz_zelctl)
if(NOT TARGET zel_fuzz_zelctl)
  set(zelctl ${PROJECT_SOURCE_DIR}/tools/zelctl)
  add_library(zel_fuzz_zelctl STATIC ${zelctl}/Arguments.cpp ${zelctl}/ProgramNumberOption.cpp ${zelctl}/Json.cpp
              ${zelctl}/IdentityReport.cpp ${zelctl}/StatusReport.cpp)
  target_include_directories(zel_fuzz_zelctl PUBLIC ${zelctl})
  target_link_libraries(zel_fuzz_zelctl PUBLIC zel_appcore zel_statusdecode)
endif()
file(GLOB ZEL_FUZZ_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/fuzz/fuzz_*.cpp)
