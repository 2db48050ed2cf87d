#pragma once
// Runs tarok-host as a person would and keeps what it printed.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct HostRun {
    int exitCode;
    QString out; // standard output and standard error, in that order
};

inline HostRun runHost(const QStringList& args, int timeoutMs = 60000)
{
    QProcess p;
    p.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), args);
    EXPECT_TRUE(p.waitForFinished(timeoutMs)) << args.join(' ').toStdString();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}
