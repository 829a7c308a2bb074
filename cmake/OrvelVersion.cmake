# One version for the three programs, taken from project(): orvel_version.h defines
# orvel::kVersion ("0.1.0"). Link orvel_version to use it.
configure_file(${CMAKE_CURRENT_LIST_DIR}/orvel_version.h.in
               ${PROJECT_BINARY_DIR}/generated/orvel_version.h @ONLY)
add_library(orvel_version INTERFACE)
target_include_directories(orvel_version INTERFACE ${PROJECT_BINARY_DIR}/generated)
