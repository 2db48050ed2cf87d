#pragma once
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
    // Unset: what a new file gets under the process's umask.
    std::optional<QFileDevice::Permissions> permissions;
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
// a folder, or a name whose folder is missing, is refused.
void SaveFile(const QString& path, QByteArrayView bytes, const SaveOptions& options = {});

// A save in two steps, for files that may appear only once something else succeeded: the
// constructor writes, syncs and closes the temporary file (throws SaveError), publish()
// renames it over the target. Dropped unpublished, it removes its temporary file and the
// target stays as it was. A target written in place keeps the bytes and is written by publish().
class StagedFile {
public:
    StagedFile(const QString& path, QByteArrayView bytes, const SaveOptions& options = {});
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&&) = delete;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const QString& path() const { return m_path; }
    // The target is written in place: nothing of it can be staged.
    bool isInPlace() const { return m_inPlace; }
    void publish(); // throws SaveError

private:
    QString m_path;
    QByteArray m_target;    // encoded: the file reached, which the staged file replaces
    QByteArray m_folder;    // encoded: its real folder
    QByteArray m_temporary; // encoded name of the staged file, empty once published
    int m_stagingSlot = -1;
    int m_openDescriptor = -1; // the process's own descriptor on the target, written through
    QByteArray m_inPlaceBytes;
    SaveOptions m_options;
    bool m_inPlace = false;
    bool m_published = false;
};

// Whether NAME can be written now, throwing SaveError why not: its folder is there and may be
// written in, or the file is there and may be written; a FIFO has a reader. The hold keeps a
// FIFO open for writing until it is dropped, so that its reader does not take the end of the
// check for the end of the data.
class WriteCheck {
public:
    explicit WriteCheck(const QString& name);
    ~WriteCheck();
    WriteCheck(WriteCheck&& other) noexcept;
    WriteCheck& operator=(WriteCheck&&) = delete;
    WriteCheck(const WriteCheck&) = delete;
    WriteCheck& operator=(const WriteCheck&) = delete;

private:
    int m_fifo = -1;
};

// The steps of a save, for tests that make one of them fail as a full disk would.
enum class SaveStep { Create, Write, Sync, Close, Rename };
// From now on, the given step fails with the given errno (0 clears it).
void InjectSaveFault(std::optional<SaveStep> step, int error = 0);

} // namespace tarok::io
