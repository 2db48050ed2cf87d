#pragma once
#include "platform/io/ReadFile.h"
#include "platform/io/SaveError.h"
#include <QByteArray>
#include <QFile>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace tarok::io {

// Which file a name reaches, as the system reaches it when the name is opened: the folder
// part must exist and is followed through its links ("x/.." is the parent of what x really
// is, never the folder the text would fold to), then the last component through its
// symbolic links, each read from the link's own folder, to the file at their end.
struct ReachedFile {
    // Where the file is or would be created: its real folder and name, encoded. A file that
    // is no regular file is written where it is, and this is its real path where it has one.
    QByteArray path;
    QByteArray folder; // the real folder of `path`, for a regular file or one not there yet
    QByteArray leaf;   // the last part of `path`, the name the file has or gets in `folder`
    dev_t folderDevice = 0; // `folder` as it was when the name was followed
    ino_t folderInode = 0;
    bool exists = false;
    unsigned mode = 0; // of what exists
    gid_t group = 0;   // of what exists
    dev_t device = 0;
    ino_t inode = 0;
    // One of the process's own open files, a descriptor it was started with and holds open for
    // writing (its standard output redirected to a file, /dev/fd/9 of a caller's 9>file): that
    // descriptor, else -1.
    int openDescriptor = -1;

    FileKind kind() const { return fileKindOf(mode); }
    // Taken where it is, not replaced: a device, a FIFO, a socket, or a file the process holds open.
    bool isInPlace() const
    {
        return exists && kind() != FileKind::Folder && (kind() != FileKind::Regular || openDescriptor >= 0);
    }
    QString filePath() const { return QFile::decodeName(path); }
};

// A file as the system knows it, by whatever name it is reached.
struct FileId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileId&) const = default;
};

// The file a name reaches when it is opened to be read, every link followed: a name of a
// descriptor (/dev/stdin, /dev/fd/0, /proc/self/fd/0) is the file that descriptor is open on,
// open for reading only or not. None where the name reaches no file.
std::optional<FileId> fileReadBy(const QString& name);

// Throws SaveError(name, reason) where the name reaches no file: it is empty, a folder of it
// is missing ("no folder F"), a part of it that should be a folder is none, or its links go
// round; a name of the process's own descriptors (/dev/fd/N, /proc/self/fd/N) names one it
// was not started with ("no such open file", see NoteOwnDescriptors) or one not open for
// writing.
ReachedFile reachedFile(const QString& name);

// The real path of an existing folder, or empty.
QString realFolderPath(const QString& folder);

// The first folder of NAME's folder part that is not there ("nosuch" of "nosuch/../x", as the
// system follows the name), or empty where the folder part reaches one. A slash at the end is
// no part of the name.
QString missingFolderOf(const QString& name);

// Whether the folder open on FOLDER is the folder DEVICE/INODE or lies anywhere inside it, as
// the system climbs from it by "..": by device and inode, so that the folder is found however
// it is reached (a link, a bind mount).
bool isInsideFolder(int folder, dev_t device, ino_t inode);

} // namespace tarok::io
