# The hardening Debian builds its packages with (what dpkg-buildflags gives): position-
# independent executables, checked buffer and string functions, the stack protector, format
# strings checked, and a relocation table made read-only and bound at start-up. For the build
# the program ships as; the sanitizer and fuzzing builds check in their own way.
option(ORVEL_HARDEN "Build with the compiler's and linker's hardening options" ON)

if(ORVEL_HARDEN AND NOT ORVEL_SANITIZE AND NOT ORVEL_FUZZ
   AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security)
  # The checked functions need the optimiser; a compiler that sets its own level gives way.
  set(optimised "$<NOT:$<CONFIG:Debug>>")
  add_compile_options($<${optimised}:-U_FORTIFY_SOURCE> $<${optimised}:-D_FORTIFY_SOURCE=2>)
  if(CMAKE_EXECUTABLE_FORMAT STREQUAL "ELF")
    add_link_options(LINKER:-z,relro LINKER:-z,now)
  endif()
endif()
