/*
 * Reads a whole input file into memory under a fixed size limit, or just checks that it opens as a
 * regular file. Both entry points go through mustBeRegular, and failures leave as one "cannot
 * read" exception.
 */
#include "host/InputFile.h"
#include "platform/io/ReadFile.h"
#include <algorithm>
#include <stdexcept>

namespace tarokhost {

namespace {
[[noreturn]] void cannotRead(const QString& fileName, const QString& reason)
{
    throw std::runtime_error(("cannot read " + fileName + ": " + reason).toStdString());
}

void mustBeRegular(const tarok::io::FileForReading& opened, const QString& fileName)
{
    if (!opened.isOpen())
        cannotRead(fileName, opened.errorString());
    if (opened.kind() != tarok::io::FileKind::Regular)
        cannotRead(fileName, tarok::io::notARegularFile(opened.kind()));
}
} // namespace

void checkInputFile(const QString& fileName)
{
    mustBeRegular(tarok::io::FileForReading(fileName), fileName);
}

QByteArray readInputFile(const QString& fileName)
{
    tarok::io::FileForReading opened(fileName);
    mustBeRegular(opened, fileName);
    QFile& file = opened.file();
    const QString tooLarge = QStringLiteral("larger than %1 bytes (64 MiB), the most the host reads").arg(kMaxInputFileBytes);
    if (opened.size() > kMaxInputFileBytes)
        cannotRead(fileName, tooLarge);
    // Read in pieces: a file that grows while it is read stops at the bound too.
    QByteArray bytes;
    // The reported size has passed the limit check above, so it bounds this reservation.
    bytes.reserve(qsizetype(opened.size()));
    while (bytes.size() <= kMaxInputFileBytes) {
        // Asks for up to one byte past the limit: a file of exactly 67108864 bytes gets an empty
        // last read and is accepted, while one more byte ends the loop and is refused below.
        const QByteArray piece = file.read(std::min<qint64>(kMaxInputFileBytes + 1 - bytes.size(), 1 << 20));
        // An empty piece can mean an error or the end, so the error is checked first.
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
