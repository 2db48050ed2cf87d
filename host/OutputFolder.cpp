#include "host/OutputFolder.h"
#include "host/HostCommand.h"
#include "platform/io/ReachedFile.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace tarokhost {

namespace {

[[noreturn]] void refuse(const QString& folder, const QString& why)
{
    throw UsageFailure{QStringLiteral("cannot create %1: %2").arg(folder, why)};
}

} // namespace

void checkFoldersBeforeLast(const QString& folder)
{
    if (const QString missing = tarok::io::missingFolderOf(folder); !missing.isEmpty())
        refuse(folder, QStringLiteral("no folder ") + missing);
}

void checkOutputFolder(const QString& folder)
{
    checkFoldersBeforeLast(folder);
    QString name = folder;
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    tarok::io::ReachedFile reached;
    try {
        reached = tarok::io::reachedFile(name);
    } catch (const tarok::io::SaveError& e) {
        refuse(folder, e.reason());
    }
    if (reached.exists && reached.kind() != tarok::io::FileKind::Folder)
        refuse(folder, name + QStringLiteral(" is no folder"));
    if (!reached.exists && ::access(reached.folder.constData(), W_OK | X_OK) != 0)
        refuse(folder, QString::fromLocal8Bit(std::strerror(errno)));
}

tarok::io::HeldFolder makeOutputFolder(const QString& folder)
{
    checkOutputFolder(folder);
    try {
        return tarok::io::HeldFolder::make(folder);
    } catch (const tarok::io::SaveError& e) {
        refuse(folder, e.reason());
    }
}

} // namespace tarokhost
