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
  # ctest starts the program once per test: without position independence the loader has
  # far fewer relocations to apply at each start.
  target_link_options(test_${name} PRIVATE -no-pie)
  target_compile_definitions(test_${name} PRIVATE QUIL_SOURCE_DIR_DEFAULT="${CMAKE_SOURCE_DIR}"
    QUIL_BINARY_DIR_DEFAULT="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QUIL_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    ENVIRONMENT_MODIFICATION "QUIL_BINARY_DIR=set:${CMAKE_BINARY_DIR}")
endfunction()
