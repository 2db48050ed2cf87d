#include "host/StandardOutput.h"
#include "platform/io/StandardOutput.h"
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace tarokhost {

namespace {

QString g_committed;
bool g_said = false;

QString failure(int error)
{
    return QStringLiteral("cannot write the standard output: ") + QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

void noteCommitted(const QString& what)
{
    g_committed = what;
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
            message += QStringLiteral("; ") + g_committed + QStringLiteral(", this output was not written");
        std::fprintf(stderr, "tarok-host%s%s: %s\n", *command ? " " : "", command, message.toLocal8Bit().constData());
    }
    return 1;
}

} // namespace tarokhost
