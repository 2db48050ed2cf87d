# Installs the build tree into a fresh prefix, builds tests/install/pagehost against it, and has
# that host print every export of docs/library.md's table as the page says (the columns its
# tables mark for the export's family, the report and its size), for orders with invoiced
# products and for an order without: its pages, PDFs and aborts are those of the installed
# tarok-host print of the same export and orders.
# -D: BINARY_DIR, SOURCE_DIR, WORK_DIR, GENERATOR, CXX_COMPILER, C_COMPILER, QT_DIR
include(${CMAKE_CURRENT_LIST_DIR}/InstallSteps.cmake)
build_host_against_prefix(pagehost)
set(host ${WORK_DIR}/build/page-host)
set(page ${SOURCE_DIR}/docs/library.md)

set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{TAROK_HOJE} 2026-03-02)
set(ENV{TAROK_LOCALE} pt_BR)
step("init-db with the installed tarok-host" ${prefix}/bin/tarok-host init-db ${WORK_DIR}/db)
step("the page's exports" ${host} --exports ${page})
string(STRIP "${step_output}" exports)
string(REPLACE "\n" ";" exports "${exports}")

# The sample orders 7001 and 7002 have invoices; 7003 has none.
set(failed "")
foreach(run "7001,7002" "7003")
  string(REPLACE "," "-" name "${run}")
  set(theirs ${WORK_DIR}/tarok-host/${name})
  file(MAKE_DIRECTORY ${theirs})
  foreach(export ${exports})
    # Each print on a database as the sample data left it.
    file(REMOVE_RECURSE ${WORK_DIR}/db-print)
    file(COPY ${WORK_DIR}/db/ DESTINATION ${WORK_DIR}/db-print)
    execute_process(COMMAND ${prefix}/bin/tarok-host print ${export} --db ${WORK_DIR}/db-print --orders ${run}
      --text ${theirs}/${export}.txt --pdf ${theirs}/${export}.pdf RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    file(WRITE ${theirs}/${export}.status "${status}\n")
  endforeach()
  execute_process(COMMAND ${host} ${WORK_DIR}/db ${page} ${run} ${theirs} ${WORK_DIR}/page-host/${name}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE ${WORK_DIR}/page-host-${name}.out "${out}")
  if(NOT status EQUAL 0)
    string(APPEND failed "orders ${run} (status ${status}):\n${err}\n")
  endif()
endforeach()
if(NOT failed STREQUAL "")
  message(FATAL_ERROR "a host that follows docs/library.md does not print as tarok-host does:\n${failed}")
endif()
