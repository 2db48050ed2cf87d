#pragma once
#include "platform/io/HeldFolder.h"
#include "platform/io/ReachedFile.h"
#include "platform/io/SaveError.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <optional>

namespace tarok::io {

enum class ExistingFile { Replace, Refuse };

struct SaveOptions {
    ExistingFile existing = ExistingFile::Replace;
    // Unset: what a new file gets under the process's umask, or the permissions of the regular
    // file it replaces. Either way a replaced file's group is kept where the process may give
    // it (root, a user in that group); where it may not, the group's permissions are dropped.
    std::optional<QFileDevice::Permissions> permissions;
};

// An output decided once: the file its name reaches (see reachedFile), taken before the
// process opens files of its own (a database), and saved to exactly that file later, however
// the name would be reached by then: the folder it lands in is opened here and kept, and the
// file is staged and renamed inside that folder, whatever its name leads to later; a link put
// at the file's name since is replaced, never followed. What is written in place is opened
// here: a device, a socket, a FIFO (one without a reader is refused at once, never waited on;
// one with a reader is held open, so that the reader does not take the end of this open for
// the end of the data); one of the process's own open files is written through its
// descriptor. A folder is refused. Throws SaveError.
class OutputFile {
public:
    explicit OutputFile(const QString& name);
    // A file of a folder held open, by its name there (FILENAME holds no "/"): whatever that
    // name is now, a link or another kind of file, it is a name taken, replaced by the rename
    // or refused, never followed nor written in place.
    OutputFile(const HeldFolder& folder, const QString& fileName);
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    const QString& name() const { return m_name; }
    const ReachedFile& reached() const { return m_file; }
    // Taken where it is: nothing of it can be staged.
    bool isInPlace() const { return !m_inHeldFolder && m_file.isInPlace(); }
    bool isInHeldFolder() const { return m_inHeldFolder; }
    // The file the save writes or replaces, looked at through what was decided: the file written
    // in place, else the one its folder holds under its name now (a link put there since is
    // that link, which the rename replaces, not the file it leads to). None where the name is
    // free.
    std::optional<FileId> currentFile() const;
    // Whether a save of this and one of OTHER land on one file: the same file, or the same free
    // name in the same folder.
    bool landsWhere(const OutputFile& other) const;
    // Throws SaveError where it cannot be written now: the folder of a regular file may not be
    // written in, or the file itself may not be written.
    void checkWritable() const;
    // What an in-place output is written through.
    int descriptor() const { return m_opened >= 0 ? m_opened : m_file.openDescriptor; }
    // The folder a file that is not written in place lands in, open since the name was
    // followed; else -1.
    int folderDescriptor() const { return m_folder; }
    // Closes what was opened here (never one of the process's own descriptors): the errno it
    // failed with, else 0.
    int close();

private:
    QString m_name;
    ReachedFile m_file;
    int m_opened = -1;
    int m_folder = -1;
    bool m_inHeldFolder = false;
};

// Puts bytes on disk whole or not at all, in the file the name reaches (see reachedFile: a
// symbolic link is written through, and stays a link): they go to a temporary file in that
// file's folder, every write, the sync to disk and the close are checked, and only then is
// the temporary file renamed over that file. On any failure, or a signal that ends the
// process, the temporary file is removed, an existing file is left as it was and SaveError
// says why. A file that is no regular file (a device, a FIFO) cannot be replaced: it is
// written in place, every write and the close checked, as a shell's ">" writes it; one of
// the process's own open files (its standard output redirected to a file) is written through
// the descriptor it is open on. A FIFO without a reader is refused at once, never waited on;
// a folder, or a name whose folder is missing, is refused. A reader that goes away is a
// failed write ("Broken pipe") where the process ignores SIGPIPE.
void SaveFile(const QString& path, QByteArrayView bytes, const SaveOptions& options = {});
// The same, to an output decided before.
void SaveFile(OutputFile target, QByteArrayView bytes, const SaveOptions& options = {});

// A save in two steps, for files that may appear only once something else succeeded: the
// constructor writes, syncs and closes the temporary file (throws SaveError), publish()
// renames it over the target. Dropped unpublished, it removes its temporary file and the
// target stays as it was. A target written in place keeps the bytes and is written by publish().
class StagedFile {
public:
    StagedFile(OutputFile target, QByteArrayView bytes, const SaveOptions& options = {});
    StagedFile(const QString& path, QByteArrayView bytes, const SaveOptions& options = {});
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& path() const { return m_target.name(); }
    // The target is written in place: nothing of it can be staged.
    bool isInPlace() const { return m_target.isInPlace(); }
    void publish(); // throws SaveError

private:
    void writeInPlace();

    OutputFile m_target;
    QByteArray m_temporary; // encoded name of the staged file in the target's folder, empty once published
    int m_stagingSlot = -1;
    dev_t m_stagedDevice = 0;
    ino_t m_stagedInode = 0;
    QByteArray m_inPlaceBytes;
    SaveOptions m_options;
    bool m_published = false;
};

// The steps of a save, for tests that make one of them fail as a full disk would.
enum class SaveStep { Create, Write, Sync, Close, Rename };
// From now on, the given step fails with the given errno (0 clears it).
void InjectSaveFault(std::optional<SaveStep> step, int error = 0);

} // namespace tarok::io
