#include "host/InputFile.h"
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace tarokhost {

namespace {
[[noreturn]] void cannotRead(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(("cannot read " + fileName + ": " + reason).toStdString());
}

QString notRegular(mode_t mode)
{
    const char* kind = S_ISFIFO(mode) ? "a FIFO"
        : S_ISDIR(mode)               ? "a folder"
        : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
        : S_ISSOCK(mode)              ? "a socket"
                                      : "of another kind";
    return QStringLiteral("not a regular file (it is %1)").arg(QLatin1String(kind));
}
} // namespace

QByteArray readInputFile(const QString& fileName)
{
    // Opened without blocking: opening a FIFO for reading waits for a writer, which may never come.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        cannotRead(fileName, QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cannotRead(fileName, file.errorString());
    }
    // Asked of the open file, so that what is read is what was looked at.
    struct stat st;
    if (::fstat(fd, &st) != 0)
        cannotRead(fileName, QString::fromLocal8Bit(std::strerror(errno)));
    if (!S_ISREG(st.st_mode))
        cannotRead(fileName, notRegular(st.st_mode));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    const QString tooLarge = QStringLiteral("larger than %1 bytes (64 MiB), the most the host reads").arg(kMaxInputFileBytes);
    if (st.st_size > kMaxInputFileBytes)
        cannotRead(fileName, tooLarge);
    // Read in pieces: a file that grows while it is read stops at the bound too.
    QByteArray bytes;
    bytes.reserve(qsizetype(st.st_size));
    while (bytes.size() <= kMaxInputFileBytes) {
        const QByteArray piece = file.read(std::min<qint64>(kMaxInputFileBytes + 1 - bytes.size(), 1 << 20));
        if (file.error() != QFileDevice::NoError)
            cannotRead(fileName, file.errorString());
        if (piece.isEmpty())
            break;
        bytes += piece;
    }
    if (bytes.size() > kMaxInputFileBytes)
        cannotRead(fileName, tooLarge);
    return bytes;
}

} // namespace tarokhost
