# Configures the project where pkg-config finds no package: the configure must stop, naming
# FFmpeg's development packages and the script that installs them; TUNEMELT alone
# (QUIL_TUNEMELT_ONLY) configures all the same, with its tests.
# Usage: cmake -DROOT=<source> -DWORK=<scratch folder> -P CheckFilmsRequired.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/pkgconfig")
set(ENV{PKG_CONFIG_LIBDIR} "${WORK}/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "${WORK}/pkgconfig")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${ROOT}" -B "${WORK}/tunemelt" -DQUIL_TESTS=ON -DQUIL_TUNEMELT_ONLY=ON
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  file(REMOVE_RECURSE "${WORK}")
  message(FATAL_ERROR "TUNEMELT alone did not configure without the game's packages:\n${out}${err}")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${ROOT}" -B "${WORK}/build" -DQUIL_TESTS=OFF
  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE_RECURSE "${WORK}")
if(result EQUAL 0)
  message(FATAL_ERROR "the project configured without FFmpeg:\n${out}${err}")
endif()
foreach(name libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
        tools/install-deps.sh)
  string(FIND "${err}" "${name}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the stop does not name ${name}:\n${err}")
  endif()
endforeach()
