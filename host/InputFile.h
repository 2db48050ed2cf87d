#pragma once
#include <QByteArray>
#include <QString>

namespace tarokhost {

// The most the host reads of an input it takes whole (a scenario, a slip file, a script).
constexpr qint64 kMaxInputFileBytes = 64 * 1024 * 1024;

// The whole of a regular file of at most kMaxInputFileBytes. A device, a FIFO or a folder is
// refused at once, as is a larger file: read whole, /dev/zero or an endless pipe grows
// without bound, and a FIFO nobody writes would never end. Throws std::runtime_error naming
// the file.
QByteArray readInputFile(const QString& fileName);

// Whether a file another reader takes (the library's settings) opens as a regular file:
// throws as readInputFile does where it could not be opened, and reads nothing of it.
void checkInputFile(const QString& fileName);

} // namespace tarokhost
