# Installs the build tree into a fresh prefix, builds tests/install/host against that prefix
# alone, makes a stand-in database with the installed tarok-host and runs the host on it.
# -D: BINARY_DIR, SOURCE_DIR, WORK_DIR, GENERATOR, CXX_COMPILER, C_COMPILER, QT_DIR, SANITIZE
include(${CMAKE_CURRENT_LIST_DIR}/InstallSteps.cmake)
build_host_against_prefix(host)
file(GLOB_RECURSE leaks LIST_DIRECTORIES false ${WORK_DIR}/build/*.ninja ${WORK_DIR}/build/Makefile)
foreach(f ${leaks})
  file(READ ${f} text)
  foreach(tree ${SOURCE_DIR}/frame ${SOURCE_DIR}/platform ${SOURCE_DIR}/printing ${SOURCE_DIR}/tarokdb
               ${BINARY_DIR}/libtarok ${BINARY_DIR}/platform/ ${BINARY_DIR}/frame/ ${BINARY_DIR}/tarokdb/)
    string(FIND "${text}" "${tree}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "the host's build names ${tree} (${f}): it must build against the prefix alone")
    endif()
  endforeach()
endforeach()

# The same host by the page's hand-written line: the archive and pkg-config's Qt, nothing else.
find_program(PKG_CONFIG pkg-config REQUIRED)
execute_process(COMMAND ${PKG_CONFIG} --cflags Qt6Widgets Qt6Sql OUTPUT_VARIABLE cflags OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${PKG_CONFIG} --libs Qt6Widgets Qt6Sql Qt6PrintSupport sqlite3 OUTPUT_VARIABLE libs
  OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(cflags UNIX_COMMAND "${cflags}")
separate_arguments(libs UNIX_COMMAND "${libs}")
set(sanitizers)
if(SANITIZE)
  set(sanitizers -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=vptr)
endif()
step("the page's g++ line" ${CXX_COMPILER} -std=c++20 -fPIC -I${prefix}/include/tarok ${cflags}
  "-DTAROK_LIBRARY_FILE=\"${prefix}/lib/tarok/libtarok.so\"" ${sanitizers} ${SOURCE_DIR}/tests/install/host/main.cpp
  ${prefix}/lib/libtarok_host.a ${libs} -ldl -o ${WORK_DIR}/own-host-by-hand)

set(ENV{QT_QPA_PLATFORM} offscreen)
step("init-db with the installed tarok-host" ${prefix}/bin/tarok-host init-db ${WORK_DIR}/db)
step("the host" ${WORK_DIR}/build/own-host ${WORK_DIR}/db)
file(WRITE ${WORK_DIR}/own-host.out "${step_output}")
function(refuse what)
  message(FATAL_ERROR "${what}; the host printed:\n${step_output}")
endfunction()

# What the host must have seen: the handover taken, one page of the guide laid out as its
# layout places each value (line, column), the session left open.
string(REPLACE "\n" ";" lines "${step_output}")
list(FIND lines "DBSync done, handover rows left: 0" at)
if(at EQUAL -1)
  refuse("DBSync did not take the handover row")
endif()
list(FIND lines "pages: 1" top)
if(top EQUAL -1)
  refuse("the guide is not one page")
endif()
list(FIND lines "LibExit done, session still open: yes" at)
if(at EQUAL -1)
  refuse("LibExit did not leave the host's session open")
endif()
function(expect_at line column text)
  math(EXPR index "${top} + ${line}")
  list(GET lines ${index} got)
  math(EXPR begin "${column} - 1")
  string(LENGTH "${text}" length)
  string(SUBSTRING "${got}     " ${begin} ${length} found)
  if(NOT found STREQUAL text)
    refuse("line ${line}, column ${column}: expected '${text}', the page has '${got}'")
  endif()
endfunction()
expect_at(12 5 "CARNE BOVINA DESOSSADA")
expect_at(12 76 "      1.234,500")
expect_at(12 96 "    10,00")
expect_at(12 115 "CAIXA")
expect_at(27 18 "4711")
expect_at(31 28 "CARIMBO OFICIAL")
expect_at(34 84 "FRIGORIFICO DESTINO LTDA")
expect_at(39 72 "CHAPECO - SC")

step("the host built by hand" ${WORK_DIR}/own-host-by-hand ${WORK_DIR}/db)
string(FIND "${step_output}" "LibExit done, session still open: yes" at)
if(at EQUAL -1)
  refuse("the host built by hand did not print through the library")
endif()

# The certificate window through the installed package: one export of each family (a compact,
# a mid-size, a composed and a full-page one) and the two standalone ones, each printed by
# this host and by the installed tarok-host from the same window (the same file as a print
# scenario), each on a database of its own as the sample data left it: the two hosts'
# pages agree byte for byte. The date and locale are pinned for both.
set(ENV{TAROK_HOJE} 2026-03-02)
set(ENV{TAROK_LOCALE} pt_BR)
set(prints
  "ex_ImpressaoGuiaTransitoWelnor|certificate|{\"RDprint1\": {\"lines\": 44, \"columns\": 136}, \"RDprint2\": {\"lines\": 50, \"columns\": 92}}"
  "ex_impressao_guia_transito_vostri|certificate|{\"RDprint1\": {\"lines\": 44, \"columns\": 136}, \"RDprint2\": {\"lines\": 50, \"columns\": 136}}"
  "ex_impressao_certificado_sanitario_kalvor|certificate|{\"RDprint1\": {\"lines\": 44, \"columns\": 136}, \"RDprint2\": {\"lines\": 50, \"columns\": 134}}"
  "ex_impressao_certificado_sanitario_quenar|certificate|{\"RDprint1\": {\"lines\": 53, \"columns\": 153}, \"RDprint2\": {\"lines\": 50, \"columns\": 92}}"
  "ex_impressao_guia_transito_avulso_kalvor|standalone|{\"RDprint1\": {\"columns\": 136}}"
  "ex_impressao_certificado_sanitario_avulso_kalvor|standalone|{\"RDprint1\": {\"columns\": 136}}")
foreach(print ${prints})
  string(REPLACE "|" ";" fields "${print}")
  list(GET fields 0 export)
  list(GET fields 1 window)
  list(GET fields 2 reports)
  file(READ ${SOURCE_DIR}/tests/install/host/${window}.json text)
  string(REPLACE "@REPORTS@" "${reports}" text "${text}")
  file(WRITE ${WORK_DIR}/${export}.json "${text}")
  foreach(host own tarok-host)
    file(REMOVE_RECURSE ${WORK_DIR}/db-${host})
    file(COPY ${WORK_DIR}/db/ DESTINATION ${WORK_DIR}/db-${host})
  endforeach()
  step("tarok-host print ${export}" ${prefix}/bin/tarok-host print ${export} --db ${WORK_DIR}/db-tarok-host
    --scenario ${WORK_DIR}/${export}.json --text ${WORK_DIR}/${export}.tarok-host.txt)
  step("the host's print ${export}" ${WORK_DIR}/build/own-host ${WORK_DIR}/db-own ${export}
    ${WORK_DIR}/${export}.json ${WORK_DIR}/${export}.own.txt)
  file(READ ${WORK_DIR}/${export}.tarok-host.txt expected)
  file(READ ${WORK_DIR}/${export}.own.txt got)
  if(expected STREQUAL "")
    message(FATAL_ERROR "tarok-host printed nothing through ${export}")
  endif()
  if(NOT got STREQUAL expected)
    message(FATAL_ERROR "${export}: the host's pages (${WORK_DIR}/${export}.own.txt) are not tarok-host's "
      "(${WORK_DIR}/${export}.tarok-host.txt)")
  endif()
endforeach()
