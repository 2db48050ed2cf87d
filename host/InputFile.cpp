#include "host/InputFile.h"
#include <QFile>
#include <algorithm>
#include <stdexcept>
#include <sys/stat.h>

namespace tarokhost {

namespace {
[[noreturn]] void cannotRead(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(("cannot read " + fileName + ": " + reason).toStdString());
}
} // namespace

QByteArray readInputFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        cannotRead(fileName, file.errorString());
    // Asked of the open file, so that what is read is what was looked at.
    struct stat st;
    if (::fstat(file.handle(), &st) != 0 || !S_ISREG(st.st_mode))
        cannotRead(fileName, QStringLiteral("not a regular file"));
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
