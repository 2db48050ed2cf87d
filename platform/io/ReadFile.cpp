/*
 * Sorts a file's mode into a kind, words the refusal of one that is not regular, and opens files
 * for reading, with kind and size taken from the open descriptor; a failed open leaves its reason
 * in m_error.
 */
#include "platform/io/ReadFile.h"
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarok::io {

FileKind fileKindOf(unsigned mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    // Mode 0, which a ReachedFile holds for a file not there, passes none of the tests and ends
    // here.
    return FileKind::Other;
}

QString notARegularFile(FileKind kind)
{
    const char* what = kind == FileKind::Fifo ? "a FIFO"
        : kind == FileKind::Folder            ? "a folder"
        : kind == FileKind::Device            ? "a device"
        : kind == FileKind::Socket            ? "a socket"
                                              : "of another kind";
    return QStringLiteral("not a regular file (it is %1)").arg(QLatin1String(what));
}

FileForReading::FileForReading(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        // The text is taken before the close, which may change errno.
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        ::close(fd);
        return;
    }
    m_kind = fileKindOf(st.st_mode);
    m_size = st.st_size;
    // Only the open had to be spared the wait.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // With AutoCloseHandle m_file closes the descriptor once it has it; only a failed open leaves
    // that to this code.
    if (!m_file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        m_error = m_file.errorString();
        ::close(fd);
    }
}

} // namespace tarok::io
