# Small helpers shared by every folder.

# The product's internal libraries, in link order, collected as folders add them.
set_property(GLOBAL PROPERTY TAROK_INTERNAL_LIBS "")

# tarok_library(NAME SOURCES ... [LIBS ...]): one folder's static library,
# linked whole into the shared object and normally into the tests.
function(tarok_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  set_property(GLOBAL APPEND PROPERTY TAROK_INTERNAL_LIBS ${name})
endfunction()

function(tarok_add_optional_subdirectory dir)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
  endif()
endfunction()

# tarok_add_test(NAME SOURCES ... [LIBS ...]): one GoogleTest binary, discovered by CTest.
function(tarok_add_test name)
  # X_DISPLAY: the windows open on a real X display, each test process starting its own Xvfb
  # and window manager (tests/support/XDisplay) in place of the headless platform; its screen
  # is 1024x768 unless the binary sets TAROK_X_SCREEN before its main.
  cmake_parse_arguments(ARG "X_DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${name}.cpp)
  endif()
  set(support tarok_test_support)
  set(environment "QT_QPA_PLATFORM=offscreen;TAROK_BINARY_DIR=${PROJECT_BINARY_DIR}")
  if(ARG_X_DISPLAY)
    set(support tarok_test_x)
    set(environment "TAROK_BINARY_DIR=${PROJECT_BINARY_DIR}")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${support} ${ARG_LIBS} GTest::gtest)
  target_compile_definitions(${name} PRIVATE TAROK_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAROK_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name}
    PROPERTIES ENVIRONMENT "${environment}"
    DISCOVERY_TIMEOUT 60)
endfunction()

# tarok_add_bench(NAME SOURCES ... [LIBS ...]): one Google Benchmark binary.
function(tarok_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
endfunction()

# tarok_add_fuzz(NAME SOURCES ... [LIBS ...]): one libFuzzer target (TAROK_FUZZ builds only).
function(tarok_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
endfunction()
