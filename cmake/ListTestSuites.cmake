# Run after a test program is built: lists its GoogleTest suites and writes ctest tests that run
# each suite in one process (<program>:<suite>, filter "<suite>.*"), so a suite pays the program's
# start and the scene harness's first set-up once. A suite of more than `shard_size` tests is
# split into shards (<program>:<suite>#k, GoogleTest's sharding variables) so no one process runs
# long, and a suite of long tests into one shard per test; COST makes ctest start the larger
# ones first on a fresh build.
# -DEXE=<program> -DOUT=<file to write> -DPREFIX=<name prefix> -DSOURCE=<source dir> -DBINARY=<build dir>
cmake_minimum_required(VERSION 3.16)
set(shard_size 12)
# The list's entries: one suite for each instantiation (the clock's steps, the audio's frames).
set(demo_entry "([A-Za-z0-9]+/)?DemoEntry")
# Suites whose few tests each play for minutes: the sweep, the walk-throughs, the smoke tests,
# the demo parts, the list's entries, demo time, the recorded escape, the card's second half and
# the game program's runs.
set(long_suites
    "^(SavedWordSweep|.*Walkthrough.*|.*Smoke|DemoParts|${demo_entry}|DemoTime|EscapeReplay|PagersCardOtherHalf|ThequilRun)$")
# The longest, started first: <suite pattern>=<weight per test> (a minute or so each); a suite
# named here that is not long keeps its shards (the generator's tests share a written set).
set(weights "DemoPartsSet=20" "GeneratedSet=20" "${demo_entry}=2"
            "DemoTime=4" "DemoParts=4" "SavedWordSweep=4"
            "ColonySmoke=3" "ChapterWalkthrough=3" "FirstChapterSmoke=2"
            "ColonyFirstPassWalkthrough=2" "EscapeReplay=3" "PagersCardOtherHalf=2"
            "GreyboxTest=1")
# Suites whose tests read what another suite's tests leave, run after them: <suites (a pattern)>=
# <suite run first>. DemoPartsSet makes the harness's set with the demo parts, which the others
# named here play on: they wait for it instead of holding a slot each while one process makes it.
# GeneratedSet makes the game program's runs' set the same way.
set(runs_after "DemoPlaybackScenes=DemoEntry" "ThequilRun=GeneratedSet"
    "(DemoParts|${demo_entry}|DemoTime|DemoRecording|DemoPlayback|Escape(Replay|Walkthrough)|CityWalkthrough|ColonyAgainWalkthrough|ColonyFirstPassWalkthrough|PagersCard.*|ShipWalkthroughC|SavedWordSweep)=DemoPartsSet")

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
  set(size ${shard_size})
  set(cost ${count})
  set(weight 0)
  if(suite MATCHES "${long_suites}")
    set(size 1)
    set(weight 1)
  endif()
  foreach(w IN LISTS weights)
    string(REPLACE "=" ";" w "${w}")
    list(GET w 0 pattern)
    list(GET w 1 value)
    if(suite MATCHES "^${pattern}$")
      set(weight ${value})
    endif()
  endforeach()
  if(weight GREATER 0)
    math(EXPR cost "${count} * 100 * ${weight}")
  endif()
  math(EXPR shards "(${count} + ${size} - 1) / ${size}")
  math(EXPR last "${shards} - 1")
  set(tests_${suite} "")
  foreach(index RANGE ${last})
    if(shards EQUAL 1)
      set(test "${PREFIX}:${suite}")
      set(env "${environment}")
    else()
      set(test "${PREFIX}:${suite}#${index}")
      set(env "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
    endif()
    list(APPEND tests_${suite} "${test}")
    math(EXPR shard_cost "(${cost} + ${shards} - 1) / ${shards}")
    string(APPEND script
      "add_test([=[${test}]=] \"${EXE}\" [=[--gtest_filter=${suite}.*]=])\n"
      "set_tests_properties([=[${test}]=] PROPERTIES ENVIRONMENT [=[${env}]=]"
      " ENVIRONMENT_MODIFICATION [=[QUIL_BINARY_DIR=set:${BINARY}]=] COST ${shard_cost})\n")
  endforeach()
endforeach()
foreach(rule IN LISTS runs_after)
  string(REPLACE "=" ";" rule "${rule}")
  list(GET rule 0 later)
  list(GET rule 1 first)
  if(NOT DEFINED tests_${first})
    continue()
  endif()
  foreach(suite IN LISTS suites)
    if(NOT suite MATCHES "^${later}$" OR NOT DEFINED tests_${suite})
      continue()
    endif()
    foreach(test IN LISTS tests_${suite})
      string(APPEND script
        "set_tests_properties([=[${test}]=] PROPERTIES DEPENDS [=[${tests_${first}}]=])\n")
    endforeach()
  endforeach()
endforeach()
file(WRITE "${OUT}" "${script}")
