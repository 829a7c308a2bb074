# Places the functions that run before the window is shown (startup-symbols.txt, written by
# scripts/startup-symbol-order) side by side in a program, so that start-up reads in a few of
# its pages instead of most of them. Only lld takes the list; other linkers link as before.
set(ORVEL_STARTUP_SYMBOLS ${CMAKE_CURRENT_LIST_DIR}/startup-symbols.txt)

# Where Debian 12's lld-16 is installed it links the program instead: it also packs the
# program's relative relocations into a compact table (DT_RELR, which glibc 2.36 reads), about
# 50 KB less of the program to read in at start-up. lld 14 does not know the option.
set(ORVEL_LLD_16_DIR /usr/lib/llvm-16/bin)
if(ORVEL_HAS_LLD AND EXISTS ${ORVEL_LLD_16_DIR}/ld.lld)
  set(CMAKE_REQUIRED_LINK_OPTIONS -B${ORVEL_LLD_16_DIR} -fuse-ld=lld)
  check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" ORVEL_HAS_RELR)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
endif()

function(orvel_order_for_startup target)
  if(ORVEL_HAS_LLD AND ORVEL_HAS_SECTIONS)
    target_link_options(${target} PRIVATE "-Wl,--symbol-ordering-file=${ORVEL_STARTUP_SYMBOLS}"
                        -Wl,--no-warn-symbol-ordering)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ORVEL_STARTUP_SYMBOLS})
  endif()
  if(ORVEL_HAS_RELR)
    target_link_options(${target} PRIVATE -B${ORVEL_LLD_16_DIR} -Wl,-z,pack-relative-relocs)
  endif()
endfunction()
