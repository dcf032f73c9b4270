# The ways a user meets the CMake project, each run from scratch in WORK:
#  1. a plain `cmake --install` of the build tree TAVREL_BUILD installs the C++ package
#     (every header of the source tree's include/tavrel/) and nothing of Python;
#  2. the consumer project builds against that installed package and runs, and a plain
#     compiler command with the pkg-config flags (no -std= among them) does too;
#  3. the consumer project takes the source tree TAVREL_SOURCE in with add_subdirectory,
#     without Python on the PATH, builds and runs;
#  4. configuring TAVREL_SOURCE on its own where Python cannot be found succeeds with a
#     status line, and fails when TAVREL_BUILD_PYTHON=ON asks for the module.
file(REMOVE_RECURSE ${WORK})
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
  set(run_output "${out}${err}" PARENT_SCOPE)
endfunction()
# PATH without the virtual environment and pyenv: no CPython 3.13 on it
set(no_python_env ${CMAKE_COMMAND} -E env --unset=VIRTUAL_ENV --unset=PYTHONHOME --unset=PYENV_VERSION
    PATH=/usr/bin:/bin)
# The build's own flags come along: the installed kernels library is compiled with them
# (under the sanitizers it needs their run-time libraries at link time).
set(flags -G ${GENERATOR} -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_BUILD_TYPE=Release
    "-DCMAKE_CXX_FLAGS=-march=haswell ${PARENT_CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${PARENT_EXE_LINKER_FLAGS}")

# 1
run(${CMAKE_COMMAND} --install ${TAVREL_BUILD} --prefix ${WORK}/prefix)
file(GLOB_RECURSE installed RELATIVE ${WORK}/prefix ${WORK}/prefix/*)
foreach(f IN LISTS installed)
  if(f MATCHES "\\.so$|\\.pyi$")
    message(FATAL_ERROR "a plain install installed ${f}")
  endif()
endforeach()
file(GLOB headers RELATIVE ${TAVREL_SOURCE}/include ${TAVREL_SOURCE}/include/tavrel/*.h)
list(TRANSFORM headers PREPEND include/)
foreach(f ${headers} include/tavrel/tavrel_kernels.h share/cmake/tavrel/tavrelConfig.cmake
          share/pkgconfig/tavrel.pc)
  if(NOT EXISTS ${WORK}/prefix/${f})
    message(FATAL_ERROR "a plain install left out ${f}")
  endif()
endforeach()

# 2
run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK}/build ${flags} -DCMAKE_PREFIX_PATH=${WORK}/prefix)
run(${CMAKE_COMMAND} --build ${WORK}/build)
run(${WORK}/build/consumer)
message(STATUS "installed package: ${run_output}")
find_program(PKG_CONFIG pkg-config)
find_program(CXX_COMPILER NAMES c++ g++)
if(PKG_CONFIG AND CXX_COMPILER)
  set(ENV{PKG_CONFIG_PATH} ${WORK}/prefix/share/pkgconfig)
  execute_process(COMMAND ${PKG_CONFIG} --cflags tavrel OUTPUT_VARIABLE cflags
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  if(cflags MATCHES "-std=")
    message(FATAL_ERROR "the pkg-config flags fix the language standard: ${cflags}")
  endif()
  separate_arguments(cflags UNIX_COMMAND "${cflags}")
  run(${CXX_COMPILER} -std=c++20 -O2 -march=haswell ${cflags} ${CONSUMER_SOURCE}/main.cpp
      -o ${WORK}/consumer-pc)
  run(${WORK}/consumer-pc)
else()
  message(STATUS "pkg-config not found: pkg-config check skipped")
endif()

# 3
run(${no_python_env} ${CMAKE_COMMAND} -S ${CONSUMER_SOURCE} -B ${WORK}/sub ${flags}
    -DTAVREL_SOURCE_DIR=${TAVREL_SOURCE})
run(${no_python_env} ${CMAKE_COMMAND} --build ${WORK}/sub)
run(${WORK}/sub/consumer)
message(STATUS "add_subdirectory: ${run_output}")

# 4
run(${no_python_env} ${CMAKE_COMMAND} -S ${TAVREL_SOURCE} -B ${WORK}/top ${flags}
    -DCMAKE_DISABLE_FIND_PACKAGE_Python=ON)
if(NOT run_output MATCHES "tavrel: Python module not built")
  message(FATAL_ERROR "no status line about the Python module:\n${run_output}")
endif()
execute_process(COMMAND ${no_python_env} ${CMAKE_COMMAND} -S ${TAVREL_SOURCE} -B ${WORK}/top-on ${flags}
                        -DCMAKE_DISABLE_FIND_PACKAGE_Python=ON -DTAVREL_BUILD_PYTHON=ON
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
if(rc EQUAL 0)
  message(FATAL_ERROR "TAVREL_BUILD_PYTHON=ON without Python configured without error")
endif()
