# morvo_library(<name> SOURCES ... DEPS ...): one static library per folder.
function(morvo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# morvo_test(<name> SOURCES ... DEPS ... [DB] [SUPPORT lib]): one test executable per
# folder, ctest entries of a few suites or a part of one, whose cases run in one process (MORVO_TEST_GRUPPI,
# cmake/GruppiTest.cmake), or with MORVO_TEST_GRUPPI off each case its own entry. DB tests share the cluster that the morvo_cluster fixture
# starts for the run. The support (with the main) is the windows' one unless another
# is given.
include(${CMAKE_CURRENT_LIST_DIR}/GruppiTest.cmake)
option(MORVO_TEST_GRUPPI "Ctest entries of a few cases each, run in one process" ON)
function(morvo_test name)
  cmake_parse_arguments(ARG "DB" "SUPPORT" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_SUPPORT)
    set(ARG_SUPPORT morvo_testsupport)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_SUPPORT} ${ARG_DEPS} GTest::gtest GTest::gmock)
  # Every test case starts its program afresh. Position-independent, a sanitized
  # test program applies up to a million relocations at each start, a fifth of the
  # start-up of a short test case; linked at a fixed address it applies none.
  if(MORVO_SANITIZE)
    target_link_options(${name} PRIVATE -no-pie)
  endif()
  # One environment entry only: a list here would split into property names.
  set(props ENVIRONMENT "MORVO_TEST_CLUSTER=${MORVO_TEST_CLUSTER_DIR}")
  if(ARG_DB)
    list(APPEND props FIXTURES_REQUIRED morvo_cluster)
  endif()
  # Only the programs on the test mains (tests/support) can run a group.
  if(MORVO_TEST_GRUPPI AND ARG_SUPPORT MATCHES "^morvo_test(support|main_motore)$")
    morvo_test_gruppi(${name} PROPERTIES ${props} TIMEOUT 600)
  else()
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ${props} TIMEOUT 300)
  endif()
endfunction()
