#include "host/OutputFolder.h"
#include "host/HostCommand.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace tarokhost {

void makeOutputFolder(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const auto refuse = [&](const QString& why) {
        throw UsageFailure{QStringLiteral("cannot create %1: %2").arg(folder, why)};
    };
    // Each prefix that ends before a slash, then the whole name.
    for (qsizetype end = name.indexOf('/', 1);; end = name.indexOf('/', end + 1)) {
        const QByteArray part = end < 0 ? name : name.left(end);
        struct stat st;
        if (::stat(part.constData(), &st) != 0) {
            if (errno != ENOENT)
                refuse(QString::fromLocal8Bit(std::strerror(errno)));
            if (::mkdir(part.constData(), 0777) != 0 && errno != EEXIST)
                refuse(QString::fromLocal8Bit(std::strerror(errno)));
            if (::stat(part.constData(), &st) != 0)
                refuse(QString::fromLocal8Bit(std::strerror(errno)));
        }
        if (!S_ISDIR(st.st_mode))
            refuse(QFile::decodeName(part) + QStringLiteral(" is no folder"));
        if (end < 0)
            return;
    }
}

} // namespace tarokhost
