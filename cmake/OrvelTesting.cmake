# orvel_add_test(NAME SOURCES src... LIBS lib... [LABELS label...])
# One line per test target: builds it and registers it with CTest.
find_package(GTest)

function(orvel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  add_test(NAME ${name} COMMAND ${name})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()

# orvel_add_qt_test(NAME SOURCES src... LIBS lib...)
# A Qt Test of the window, run offscreen (unless its main() names another platform).
# Qt's most used headers are compiled once, into a precompiled header every Qt test of the
# same folder shares.
function(orvel_add_qt_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  set(pch orvel_qt_test_pch_${ARG_LIBS})
  if(NOT TARGET ${pch})
    add_library(${pch} OBJECT ${PROJECT_SOURCE_DIR}/tests/support/qt_test_pch.cpp)
    target_link_libraries(${pch} PRIVATE ${ARG_LIBS} Qt6::Test)
    target_precompile_headers(${pch} PRIVATE <QApplication> <QComboBox> <QLabel> <QLineEdit>
                              <QPushButton> <QTableWidget> <QTest> <QTimer>)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_precompile_headers(${name} REUSE_FROM ${pch})
  add_test(NAME ${name} COMMAND ${name})
  # A home of its own: Qt's test folders (the backups among them) live under it, so that two
  # window tests running at once never empty each other's.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.home"
    LABELS "ui;${ARG_LABELS}")
endfunction()
