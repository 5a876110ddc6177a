# The build run.sh makes (no tests, no benchmarks) links the program and the two tools that
# make its data folder (gfuncbuild, langref), and no developer tool.
#   cmake -DSOURCE=DIR -DWORK=DIR -DNINJA=PATH -P runbuild.cmake
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA}
    -DJYX_BUILD_TESTS=OFF -DJYX_BUILD_BENCH=OFF
  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "configuring as run.sh does failed: ${err}")
endif()
execute_process(COMMAND ${NINJA} -C ${WORK} -t commands all
  RESULT_VARIABLE rc OUTPUT_VARIABLE commands)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ninja could not list the build's commands")
endif()
# What a command writes with -o, less the objects and static libraries: the programs.
string(REGEX MATCHALL " -o [^ ]+" outputs "${commands}")
set(programs)
foreach(o IN LISTS outputs)
  string(SUBSTRING "${o}" 4 -1 o)
  if(NOT o MATCHES "\\.(o|a)$" AND NOT o MATCHES "CMakeFiles/")
    list(APPEND programs ${o})
  endif()
endforeach()
list(REMOVE_DUPLICATES programs)
list(SORT programs)
file(REMOVE_RECURSE ${WORK})
if(NOT programs STREQUAL "app/jyx;tools/gfuncbuild;tools/langref")
  message(FATAL_ERROR "run.sh's build links: ${programs}; it should link app/jyx, "
    "tools/gfuncbuild and tools/langref only")
endif()
message(STATUS "run.sh's build links ${programs}")
