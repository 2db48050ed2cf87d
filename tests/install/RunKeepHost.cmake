# Installs the build tree into a fresh prefix, builds tests/install/keep against that prefix
# alone and runs it on a stand-in database: what the library handed the host (pages, the
# refusals of a report's error event, a message box's texts, the windows' texts, by each
# road: in the host's callbacks during a print, after a print returns, after it raises)
# reads the same once the library is unloaded, and the callbacks the windows hold are the
# host's own. A text that lay in the library's memory, or a callback of its code left in a
# window, makes the host crash reading or calling it.
# -D: BINARY_DIR, SOURCE_DIR, WORK_DIR, GENERATOR, CXX_COMPILER, C_COMPILER, QT_DIR
include(${CMAKE_CURRENT_LIST_DIR}/InstallSteps.cmake)
build_host_against_prefix(keep)

set(ENV{QT_QPA_PLATFORM} offscreen)
set(ENV{TAROK_HOJE} 2026-03-02)
step("init-db with the installed tarok-host" ${prefix}/bin/tarok-host init-db ${WORK_DIR}/db)
step("the host" ${WORK_DIR}/build/keep-host ${WORK_DIR}/db)
file(WRITE ${WORK_DIR}/keep-host.out "${step_output}")

string(REPLACE "\n" ";" lines "${step_output}")
function(expect line)
  list(FIND lines "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the host did not print '${line}'; it printed:\n${step_output}")
  endif()
endfunction()
expect("the library is unloaded: yes")
expect("the print of orders without invoiced products ended in the silent abort: yes")
# The layout's box (an error box with its OK button) and the report's refusal of a text
# printed on it before the host opened it.
expect("box: Não há produtos para imprimir!")
expect("buttons: OK")
expect("first refusal: Erro #06 - (IMP/IMPF) Relatório não foi aberto...")
# The composed layouts reopen the report rows on SQL of their own; a window whose rows lack a
# column the layout reads is refused; the host's own failure comes back to it as it raised it.
expect("the source ran the layout's SQL: yes")
if(NOT step_output MATCHES "\nthe print of unreadable rows raised: HostQuery::FieldByName: Q_RelatorioFrig has no field PESO ")
  message(FATAL_ERROR "the print of unreadable rows did not raise on PESO; the host printed:\n${step_output}")
endif()
expect("the print whose source failed raised: keep-host: the host's database failed")
expect("the host's callbacks its windows hold after dlclose: 4 of 4 ran")
foreach(what "the composed certificate's RDprint1" "the composed certificate's RDprint2"
    "the composed certificate's window texts" "the standalone guide's pages" "the standalone guide's window texts"
    "the unopened report's calls" "the error event's refusals" "the box's texts" "the box's captions"
    "the box's buttons" "the aborted print's window texts" "the SQL the source ran"
    "the window texts the new pages found" "the window texts the refusals found" "the unreadable rows' window texts"
    "the failed source's window texts")
  string(REGEX MATCH "${what} \\(([0-9]+) bytes\\): ([a-z ]+) after dlclose" found "${step_output}")
  if(NOT found)
    message(FATAL_ERROR "the host did not read ${what} after dlclose; it printed:\n${step_output}")
  endif()
  if(NOT CMAKE_MATCH_2 STREQUAL "the same")
    message(FATAL_ERROR "${what} reads otherwise after dlclose:\n${step_output}")
  endif()
endforeach()
# What the prints placed: the composed certificate printed on one of its reports, the guide
# its page, the unopened report logged its refusals; each road of the composed certificate's
# texts was taken (a second order starts a page, the narrow report refuses the texts past it).
foreach(what "the standalone guide's pages" "the unopened report's calls" "the error event's refusals"
    "the composed certificate's window texts" "the SQL the source ran" "the window texts the new pages found"
    "the window texts the refusals found" "the unreadable rows' window texts" "the failed source's window texts")
  string(REGEX MATCH "${what} \\(([0-9]+) bytes\\)" found "${step_output}")
  if(CMAKE_MATCH_1 EQUAL 0)
    message(FATAL_ERROR "${what} is empty:\n${step_output}")
  endif()
endforeach()
