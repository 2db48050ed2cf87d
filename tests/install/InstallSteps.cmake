# What the install tests share: `step`, which runs a command that must succeed; a fresh WORK_DIR
# with the build tree installed into its prefix; and `build_host_against_prefix`, which builds
# a host of tests/install against that prefix alone.
# -D: BINARY_DIR, SOURCE_DIR, WORK_DIR, GENERATOR, CXX_COMPILER, C_COMPILER, QT_DIR
cmake_policy(VERSION 3.25)

function(step what)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${what} failed (${status}):\n${out}\n${err}")
  endif()
  set(step_output "${out}" PARENT_SCOPE)
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)
step("cmake --install" ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${prefix})

# tests/install/SOURCE built into WORK_DIR/build: nothing of the source or build tree, only
# the prefix and the system's Qt are looked in.
function(build_host_against_prefix source)
  step("configuring ${source}" ${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/install/${source} -B ${WORK_DIR}/build
    -G ${GENERATOR} -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH=${prefix}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DCMAKE_C_COMPILER=${C_COMPILER} -DQt6_DIR=${QT_DIR}
    -DCMAKE_CXX_COMPILER_LAUNCHER=$ENV{CMAKE_CXX_COMPILER_LAUNCHER})
  step("building ${source}" ${CMAKE_COMMAND} --build ${WORK_DIR}/build)
endfunction()
