#include "platform/io/TemporaryFolder.h"
#include "platform/io/StagingFiles.h"
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarok::io {

TemporaryFolder::TemporaryFolder(const QString& prefix)
{
    const QString parent = QDir::tempPath();
    m_parent = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parent < 0)
        throw SaveError(parent, QString::fromLocal8Bit(std::strerror(errno)));
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        QByteArray name = QFile::encodeName(prefix) + '-';
        for (int i = 0; i < 6; ++i)
            name += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        // Made and registered as one step, so that a signal finds it.
        const StagingSignalsHeld held;
        if (::mkdirat(m_parent, name.constData(), 0700) == 0) {
            m_name = name;
            m_slot = RegisterStagingFolder(m_parent, name.constData());
            m_path = QDir(parent).filePath(QFile::decodeName(name));
            return;
        }
        error = errno;
    }
    ::close(m_parent);
    throw SaveError(QDir(parent).filePath(prefix + QStringLiteral("-XXXXXX")), QString::fromLocal8Bit(std::strerror(error)));
}

TemporaryFolder::~TemporaryFolder()
{
    {
        const StagingSignalsHeld held;
        RemoveFolderWithItsFiles(m_parent, m_name.constData());
        DropStagingFile(m_slot);
    }
    ::close(m_parent);
}

QString TemporaryFolder::filePath(const QString& fileName) const
{
    return QDir(m_path).filePath(fileName);
}

} // namespace tarok::io
