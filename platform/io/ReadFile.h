#pragma once
#include <QFile>
#include <QString>

namespace tarok::io {

// What a name reaches, as a reader sees it.
enum class FileKind { Regular, Folder, Fifo, Device, Socket, Other };

// The kind of a file's mode (st_mode).
FileKind fileKindOf(unsigned mode);
// Why a file of that kind is not read or written as a file is: "not a regular file (it is a FIFO)".
QString notARegularFile(FileKind kind);

// A file opened for reading without waiting: opening a FIFO waits for a writer that may never
// come. Its kind and size are asked of what was opened, so that what is read is what was
// looked at; once open it reads as any file does, waiting for data where data is late.
class FileForReading {
public:
    explicit FileForReading(const QString& path);
    FileForReading(const FileForReading&) = delete;
    FileForReading& operator=(const FileForReading&) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    // Why the file could not be opened, when it was not.
    QString errorString() const { return m_error; }
    FileKind kind() const { return m_kind; }
    qint64 size() const { return m_size; }
    QFile& file() { return m_file; }

private:
    QFile m_file;
    QString m_error;
    FileKind m_kind = FileKind::Other;
    qint64 m_size = 0;
};

} // namespace tarok::io
