# Run after a test program is built: lists its GoogleTest suites and writes ctest tests that run
# each suite in one process (<program>:<suite>, filter "<suite>.*"), so a suite pays the program's
# start and the scene harness's first set-up once. A suite of more than `shard_size` tests is
# split into shards (<program>:<suite>#k, GoogleTest's sharding variables) so no one process runs
# long; COST makes ctest start the larger ones first on a fresh build.
# -DEXE=<program> -DOUT=<file to write> -DPREFIX=<name prefix> -DSOURCE=<source dir> -DBINARY=<build dir>
cmake_minimum_required(VERSION 3.16)
set(shard_size 6)
# Suites whose few tests each play for minutes: the sweep, the walk-throughs, the smoke tests.
set(long_suites "^(SavedWordSweep|.*Walkthrough|.*Smoke)$")

execute_process(COMMAND "${EXE}" --gtest_list_tests
  OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 120)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXE} --gtest_list_tests failed (${status})")
endif()

string(REPLACE ";" "\\;" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  # Suite lines start in column 0 and end in '.', perhaps followed by a "# TypeParam" comment;
  # test lines are indented.
  if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    if(suite MATCHES "(^|/)DISABLED_")
      set(suite "")
    else()
      list(APPEND suites "${suite}")
      set(count_${suite} 0)
    endif()
  elseif(line MATCHES "^  [^ ]" AND NOT suite STREQUAL "" AND NOT line MATCHES "^  DISABLED_")
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()

set(script "")
set(environment "QUIL_SOURCE_DIR=${SOURCE}")
foreach(suite IN LISTS suites)
  set(count ${count_${suite}})
  if(count EQUAL 0)
    continue()
  endif()
  math(EXPR shards "(${count} + ${shard_size} - 1) / ${shard_size}")
  math(EXPR last "${shards} - 1")
  set(cost ${count})
  if(suite MATCHES "${long_suites}")
    math(EXPR cost "${count} * 100")
  endif()
  foreach(index RANGE ${last})
    if(shards EQUAL 1)
      set(test "${PREFIX}:${suite}")
      set(env "${environment}")
    else()
      set(test "${PREFIX}:${suite}#${index}")
      set(env "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endif()
    math(EXPR shard_cost "(${cost} + ${shards} - 1) / ${shards}")
    string(APPEND script
      "add_test([=[${test}]=] \"${EXE}\" [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${test}]=] PROPERTIES ENVIRONMENT [=[${env}]=]"
      " ENVIRONMENT_MODIFICATION [=[QUIL_BINARY_DIR=set:${BINARY}]=] COST ${shard_cost})\n")
  endforeach()
endforeach()
file(WRITE "${OUT}" "${script}")
