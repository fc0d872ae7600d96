# nlohmann/json, the header-only JSON library of zelctl's --json output, as
# the interface target zel_nlohmann_json. The cross compiler does not search
# the host's /usr/include, and adding all of it would mix the host's C library
# into the Windows build: the include path holds only a link to the library's
# own folder.
find_path(ZEL_NLOHMANN_JSON_ROOT nlohmann/json.hpp CMAKE_FIND_ROOT_PATH_BOTH)
if(NOT ZEL_NLOHMANN_JSON_ROOT)
  message(FATAL_ERROR "nlohmann/json.hpp not found: install nlohmann-json3-dev (scripts/deps.sh)")
endif()
set(zel_nlohmann_include ${CMAKE_BINARY_DIR}/nlohmann-json-include)
file(MAKE_DIRECTORY ${zel_nlohmann_include})
file(CREATE_LINK ${ZEL_NLOHMANN_JSON_ROOT}/nlohmann ${zel_nlohmann_include}/nlohmann SYMBOLIC)
add_library(zel_nlohmann_json INTERFACE)
target_include_directories(zel_nlohmann_json SYSTEM INTERFACE ${zel_nlohmann_include})
