#include "platform/io/TemporaryFolder.h"
#include "platform/io/StagingFiles.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarok::io {

QString temporaryFolderName()
{
    // Qt's own answer is the folder's real path, and nothing where TMPDIR names no folder.
    const QString real = QDir::tempPath();
    if (!real.isEmpty())
        return real;
    return qEnvironmentVariableIsEmpty("TMPDIR") ? QStringLiteral("/tmp") : QDir::cleanPath(qEnvironmentVariable("TMPDIR"));
}

TemporaryFolder::TemporaryFolder(const QString& prefix)
{
    const QString parent = temporaryFolderName();
    // Named as the folder it was to be, whichever step failed: a TMPDIR that is missing, a file
    // or read-only is said alike.
    const auto cannotMake = [&](int error) {
        return SaveError(QDir(parent).filePath(prefix + QStringLiteral("-XXXXXX")), QString::fromLocal8Bit(std::strerror(error)));
    };
    m_parent = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_parent < 0)
        throw cannotMake(errno);
    if (const int error = MakeStagingFolder(m_parent, QFile::encodeName(prefix) + '-', 0700, m_name, m_slot)) {
        ::close(m_parent);
        throw cannotMake(error);
    }
    m_path = QDir(parent).filePath(QFile::decodeName(m_name));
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
