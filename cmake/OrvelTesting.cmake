# orvel_add_test(NAME SOURCES src... LIBS lib... [LABELS label...] [REAL_TIME])
# One line per test target: builds it and registers it with CTest.
# REAL_TIME: its tests wait on the radio's own pauses in real time (end-to-end tests on a
# pseudo-terminal). Each is an entry of its own (NAME.Suite.Test) that counts as two processors,
# so that under `ctest -j2` it runs with nothing beside it to delay a reply past the radio's
# 500 ms timeout, while `make test` runs them a few at a time on their own (they mostly wait).
find_package(GTest)
include(GoogleTest)

# Under the sanitizers, the test programs' own code is built with AddressSanitizer alone: UBSan
# instruments every pointer use and call in the expansion of each EXPECT and QCOMPARE, which
# made a third of each test's compile time. The program's code under test (src/) keeps both.
set(ORVEL_TEST_COMPILE_OPTIONS $<$<BOOL:${ORVEL_SANITIZE}>:-fno-sanitize=undefined>)

function(orvel_add_test name)
  cmake_parse_arguments(ARG "REAL_TIME" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  target_compile_options(${name} PRIVATE ${ORVEL_TEST_COMPILE_OPTIONS})
  # No QObject is declared in these tests: nothing for moc to do.
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  if(ARG_REAL_TIME)
    gtest_discover_tests(${name} TEST_PREFIX ${name}. DISCOVERY_MODE PRE_TEST
                         PROPERTIES LABELS "${ARG_LABELS}" PROCESSORS 2)
  else()
    add_test(NAME ${name} COMMAND ${name})
    if(ARG_LABELS)
      set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
    endif()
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
    target_compile_options(${pch} PRIVATE ${ORVEL_TEST_COMPILE_OPTIONS})
    target_precompile_headers(${pch} PRIVATE <QApplication> <QComboBox> <QLabel> <QLineEdit>
                              <QPushButton> <QTableWidget> <QTest> <QTimer>)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} Qt6::Test)
  target_compile_options(${name} PRIVATE ${ORVEL_TEST_COMPILE_OPTIONS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_precompile_headers(${name} REUSE_FROM ${pch})
  # Each test includes its own moc output, which leaves moc's collected file empty: reading
  # the precompiled header for it would cost seconds for nothing.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
                              TARGET_DIRECTORY ${name} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  add_test(NAME ${name} COMMAND ${name})
  # A home of its own: Qt's test folders (the backups among them) live under it, so that two
  # window tests running at once never empty each other's.
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${CMAKE_CURRENT_BINARY_DIR}/${name}.home"
    LABELS "ui;${ARG_LABELS}")
endfunction()
