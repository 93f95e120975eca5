# quil_layer(<folder> [NAME <name>] [DEPENDS <targets>...])
# One static library quil_<name> made of every .cpp below <folder>.
# A folder with no sources yet gets an empty placeholder so the layer always links.
function(quil_layer folder)
  cmake_parse_arguments(L "" "NAME" "DEPENDS" ${ARGN})
  if(NOT L_NAME)
    set(L_NAME ${folder})
  endif()
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT srcs)
    set(empty ${CMAKE_BINARY_DIR}/empty/${L_NAME}.cpp)
    if(NOT EXISTS ${empty})
      file(WRITE ${empty} "// placeholder for an empty layer\n")
    endif()
    set(srcs ${empty})
  endif()
  add_library(quil_${L_NAME} STATIC ${srcs})
  target_include_directories(quil_${L_NAME} PUBLIC ${CMAKE_SOURCE_DIR})
  if(L_DEPENDS)
    target_link_libraries(quil_${L_NAME} PUBLIC ${L_DEPENDS})
  endif()
endfunction()

# quil_test(<name> <folder> [DEPENDS <targets>...])
# One GoogleTest executable test_<name> of every .cpp in tests/<folder>.
function(quil_test name folder)
  cmake_parse_arguments(T "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(test_${name} ${srcs})
  target_link_libraries(test_${name} PRIVATE ${T_DEPENDS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  if(QUIL_TEST_PROGRAM_OPTIONS)
    target_compile_options(test_${name} PRIVATE ${QUIL_TEST_PROGRAM_OPTIONS})
  endif()
  # GoogleTest's headers take a test file's compile as long as its own lines: one precompiled
  # header, made with the first test program and used by the others.
  get_property(pch_owner GLOBAL PROPERTY QUIL_TEST_PCH_OWNER)
  if(pch_owner)
    target_precompile_headers(test_${name} REUSE_FROM ${pch_owner})
  else()
    target_precompile_headers(test_${name} PRIVATE <gtest/gtest.h> <gmock/gmock.h> <cstdint>
      <cstring> <functional> <map> <memory> <string> <vector>)
    set_property(GLOBAL PROPERTY QUIL_TEST_PCH_OWNER test_${name})
  endif()
  # Fewer relocations to apply at each start of the program.
  target_link_options(test_${name} PRIVATE -no-pie)
  target_compile_definitions(test_${name} PRIVATE QUIL_SOURCE_DIR_DEFAULT="${CMAKE_SOURCE_DIR}"
    QUIL_BINARY_DIR_DEFAULT="${CMAKE_BINARY_DIR}")
  # One ctest test per suite, listed after each build (cmake/ListTestSuites.cmake).
  set(suites ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_suites.cmake)
  add_custom_command(TARGET test_${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:test_${name}> -DOUT=${suites} -DPREFIX=${name}
            -DSOURCE=${CMAKE_SOURCE_DIR} -DBINARY=${CMAKE_BINARY_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/ListTestSuites.cmake
    BYPRODUCTS ${suites} VERBATIM)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_include.cmake)
  file(WRITE ${include_file}
    "if(EXISTS \"${suites}\")\n  include(\"${suites}\")\nelse()\n"
    "  add_test(test_${name}_NOT_BUILT test_${name}_NOT_BUILT)\nendif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
