/*
 * Checks whether a command's output folder can be made, and makes its last part. makeOutputFolder
 * runs the whole check first and takes an empty path from it as a folder already there, so the
 * check alone and the real run refuse with the same messages.
 */
#include "host/OutputFolder.h"
#include "host/HostCommand.h"
#include "platform/io/ReachedFile.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tarokhost {

namespace {

[[noreturn]] void refuse(const QString& folder, const QString& why)
{
    throw UsageFailure{QStringLiteral("cannot create %1: %2").arg(folder, why)};
}

// The folder's name without the slashes at its end, as the messages name what is no folder.
QString trimmedName(const QString& folder)
{
    QString name = folder;
    // Stops at one character, so that "/" stays itself while "out//" becomes "out".
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

} // namespace

void checkFoldersBeforeLast(const QString& folder)
{
    if (const QString missing = tarok::io::missingFolderOf(folder); !missing.isEmpty())
        refuse(folder, QStringLiteral("no folder ") + missing);
}

QByteArray checkFolderCanBeMade(const QString& folder)
{
    checkFoldersBeforeLast(folder);
    const QString name = trimmedName(folder);
    tarok::io::ReachedFile reached;
    try {
        reached = tarok::io::reachedFile(name);
    } catch (const tarok::io::SaveError& e) {
        // refuse never returns, so below this point reached is what reachedFile gave.
        refuse(folder, e.reason());
    }
    if (reached.exists) {
        if (reached.kind() != tarok::io::FileKind::Folder)
            refuse(folder, name + QStringLiteral(" is no folder"));
        return {};
    }
    // What mkdir would say (a folder of another user, a read-only file system), said before it.
    if (::access(reached.folder.constData(), W_OK | X_OK) != 0)
        refuse(folder, QString::fromLocal8Bit(std::strerror(errno)));
    return reached.path;
}

void makeOutputFolder(const QString& folder)
{
    const QByteArray path = checkFolderCanBeMade(folder);
    if (path.isEmpty())
        return;
    // Another process may have made the name since the check, so EEXIST is left for the stat below
    // to judge: a folder passes, a file is refused.
    if (::mkdir(path.constData(), 0777) != 0 && errno != EEXIST)
        refuse(folder, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st;
    if (::stat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        refuse(folder, trimmedName(folder) + QStringLiteral(" is no folder"));
}

} // namespace tarokhost
