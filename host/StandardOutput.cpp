/*
 * Reports a standard output that cannot be written and turns it into exit status 1.
 * flushStandardOutput throws the reason and records that in g_said; finishStandardOutput, called
 * last, closes the stream and prints the reason only if no flush threw it before. The text noted
 * as committed is shared by the whole process, and a later note replaces the earlier one.
 */
#include "host/StandardOutput.h"
#include "platform/io/OwnDescriptors.h"
#include "platform/io/StandardOutput.h"
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unistd.h>

namespace tarokhost {

namespace {

QString g_committed;
bool g_said = false;

QString failure(int error)
{
    // Its number is held by a descriptor that refuses every write: the system's reason would
    // name that one, not what the user did.
    if (tarok::io::closedAtStart(STDOUT_FILENO))
        return QStringLiteral("cannot write the standard output: it was closed when the command started");
    return QStringLiteral("cannot write the standard output: ") + QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

void noteCommitted(const QString& what)
{
    g_committed = what;
}

QString committedNote()
{
    return g_committed.isEmpty() ? QString() : QStringLiteral("; ") + g_committed;
}

void flushStandardOutput()
{
    if (const int error = tarok::io::FlushStandardOutput()) {
        g_said = true;
        throw std::runtime_error(failure(error).toStdString());
    }
}

int finishStandardOutput(const char* command, int status)
{
    const int error = tarok::io::CloseStandardOutput();
    if (!error)
        return status;
    if (!g_said) {
        QString message = failure(error);
        if (!g_committed.isEmpty())
            message += committedNote() + QStringLiteral(", this output was not written");
        // An empty command drops its space too, giving "tarok-host: "; a null one would be
        // dereferenced here.
        std::fprintf(stderr, "tarok-host%s%s: %s\n", *command ? " " : "", command, message.toLocal8Bit().constData());
    }
    return 1;
}

} // namespace tarokhost
