# Configures (once) and builds the fuzz tree: cmake -DTREE=… -DSOURCE=… -DCXX=… -DCC=…
# [-DLAUNCHER=ccache] -P build_fuzz.cmake
if(NOT EXISTS ${TREE}/CMakeCache.txt)
  set(args -S ${SOURCE} -B ${TREE} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=${CXX}
    -DCMAKE_C_COMPILER=${CC} -DVELTRANO_FUZZ=ON)
  if(LAUNCHER)
    list(APPEND args -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER} -DCMAKE_C_COMPILER_LAUNCHER=${LAUNCHER})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} ${args} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "configuring the fuzz tree failed")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${TREE} --target remote_xml_fuzz -j 4 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "building the fuzz target failed")
endif()
