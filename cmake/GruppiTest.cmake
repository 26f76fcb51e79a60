# morvo_test_gruppi(<target> PROPERTIES ...): the test program's cases as ctest entries
# of a few cases (a suite of more than MORVO_TEST_GRUPPO cases in parts of about that
# many, small suites of the program together up to twice that many, their names joined
# by "+"), each run in one process by the program's
# supervisor (--morvo_gruppo,
# tests/support/Gruppo.h): a fresh database per case stays, the program start is paid
# once a group. The suites are listed when ctest starts, after each build of the
# program, as gtest_discover_tests(PRE_TEST) lists the cases.
set(MORVO_TEST_GRUPPO 8 CACHE STRING "Most cases of one suite that one ctest entry runs")
set(_morvo_gruppi_script "${CMAKE_CURRENT_LIST_DIR}/GruppiTestScopri.cmake")

function(morvo_test_gruppi target)
  cmake_parse_arguments(ARG "" "" "PROPERTIES" ${ARGN})
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(props "")
  foreach(p IN LISTS ARG_PROPERTIES)
    string(APPEND props " [==[${p}]==]")
  endforeach()
  file(GENERATE OUTPUT "${base}_gruppi_include.cmake" CONTENT
"set(MORVO_GRUPPI_EXE [==[$<TARGET_FILE:${target}>]==])
set(MORVO_GRUPPI_OUT [==[${base}_gruppi.cmake]==])
set(MORVO_GRUPPI_DIR [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(MORVO_GRUPPI_MAX ${MORVO_TEST_GRUPPO})
set(MORVO_GRUPPI_PROPS${props})
if(EXISTS \"\${MORVO_GRUPPI_EXE}\")
  if(NOT EXISTS \"\${MORVO_GRUPPI_OUT}\" OR \"\${MORVO_GRUPPI_EXE}\" IS_NEWER_THAN \"\${MORVO_GRUPPI_OUT}\"
     OR [==[${_morvo_gruppi_script}]==] IS_NEWER_THAN \"\${MORVO_GRUPPI_OUT}\")
    include([==[${_morvo_gruppi_script}]==])
  endif()
  include(\"\${MORVO_GRUPPI_OUT}\")
else()
  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_gruppi_include.cmake")
endfunction()
