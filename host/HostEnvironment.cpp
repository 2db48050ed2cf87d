#include "host/HostEnvironment.h"
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace tarokhost {

namespace {

QtMessageHandler previousHandler = nullptr;

void filterOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support "))
        && QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// The private runtime folder inside BASE, made where it is not there yet: its name, or nothing
// where BASE takes no folder, or what has the name is not ours, a real folder and private.
QByteArray privateFolderIn(const QString& base)
{
    const QByteArray folder = QFile::encodeName(QDir(base).filePath(QStringLiteral("tarok-runtime-%1").arg(::getuid())));
    ::mkdir(folder.constData(), 0700);
    struct stat st;
    if (::lstat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return {};
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.constData(), 0700) != 0)
        return {};
    return folder;
}

} // namespace

void providePrivateRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // In TMPDIR where it is a folder that takes it, else in /tmp: Qt's own default, taken
    // where TMPDIR names no folder, would be a folder at the root of the file system.
    QByteArray folder;
    if (!qEnvironmentVariableIsEmpty("TMPDIR"))
        folder = privateFolderIn(qEnvironmentVariable("TMPDIR"));
    if (folder.isEmpty())
        folder = privateFolderIn(QStringLiteral("/tmp"));
    if (!folder.isEmpty())
        qputenv("XDG_RUNTIME_DIR", folder);
}

void quietOffscreenNotices()
{
    previousHandler = qInstallMessageHandler(filterOffscreenNotices);
}

bool hasDisplay()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace tarokhost
