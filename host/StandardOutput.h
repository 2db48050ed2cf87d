#pragma once
#include <QString>

// A command's standard output is one of its outputs: one that cannot be written is a failure
// of the command, said on standard error, never an exit 0 with nothing written.
namespace tarokhost {

// What the command has done for good by now, for a failure afterwards to say ("the print's
// rows were kept"): the user must not take the failed command for one that changed nothing.
void noteCommitted(const QString& what);

// "; WHAT" of what was noted, for a failure said afterwards; empty while nothing was.
QString committedNote();

// Throws std::runtime_error ("cannot write the standard output: REASON") where what was printed
// so far could not be written; the failure is then said by whoever reports the exception.
void flushStandardOutput();

// At the end of every command: the standard output flushed and closed. Where that fails (and
// was not said already) it is said on standard error, with what the command committed, and
// the status is 1; else STATUS.
int finishStandardOutput(const char* command, int status);

} // namespace tarokhost
