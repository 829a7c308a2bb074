# Places the functions that run before the window is shown (startup-symbols.txt, written by
# scripts/startup-symbol-order) side by side in a program, so that start-up reads in a few of
# its pages instead of most of them. Only lld takes the list; other linkers link as before.
set(ORVEL_STARTUP_SYMBOLS ${CMAKE_CURRENT_LIST_DIR}/startup-symbols.txt)

function(orvel_order_for_startup target)
  if(ORVEL_HAS_LLD AND ORVEL_HAS_SECTIONS)
    target_link_options(${target} PRIVATE "-Wl,--symbol-ordering-file=${ORVEL_STARTUP_SYMBOLS}"
                        -Wl,--no-warn-symbol-ordering)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${ORVEL_STARTUP_SYMBOLS})
  endif()
endfunction()
