#include "host/OutputFolder.h"
#include "host/HostCommand.h"
#include "platform/io/ReachedFile.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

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

void makeOutputFolder(const QString& folder)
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
    if (reached.exists) {
        if (reached.kind() != tarok::io::FileKind::Folder)
            refuse(folder, name + QStringLiteral(" is no folder"));
        return;
    }
    if (::mkdir(reached.path.constData(), 0777) != 0 && errno != EEXIST)
        refuse(folder, QString::fromLocal8Bit(std::strerror(errno)));
    struct stat st;
    if (::stat(reached.path.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        refuse(folder, name + QStringLiteral(" is no folder"));
}

} // namespace tarokhost
