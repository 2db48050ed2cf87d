#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <optional>
#include <stdexcept>

namespace tarok::io {

// A file that could not be saved: which file, and what the system said.
class SaveError : public std::runtime_error {
public:
    SaveError(const QString& file, const QString& reason, bool alreadyExists = false);

    const QString& file() const { return m_file; }
    const QString& reason() const { return m_reason; }
    // The file was to be created new and one of that name was there.
    bool alreadyExists() const { return m_alreadyExists; }

private:
    QString m_file;
    QString m_reason;
    bool m_alreadyExists;
};

enum class ExistingFile { Replace, Refuse };

struct SaveOptions {
    ExistingFile existing = ExistingFile::Replace;
    // Unset: what a new file gets under the process's umask.
    std::optional<QFileDevice::Permissions> permissions;
};

// Puts bytes on disk whole or not at all: they go to a temporary file in the target's
// folder, every write, the sync to disk and the close are checked, and only then is the
// temporary file renamed over the target. On any failure the temporary file is removed,
// an existing file is left as it was and SaveError says why. A target that is there and is
// no regular file (a device, a FIFO) cannot be replaced: it is written in place, every
// write and the close checked; a folder is refused.
void SaveFile(const QString& path, QByteArrayView bytes, const SaveOptions& options = {});

// A save in two steps, for files that may appear only once something else succeeded: the
// constructor writes, syncs and closes the temporary file (throws SaveError), publish()
// renames it over the target. Dropped unpublished, it removes its temporary file and the
// target stays as it was. A device or FIFO target keeps the bytes and is written by publish().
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
    QByteArray m_temporary; // encoded name of the staged file, empty once published
    QByteArray m_inPlaceBytes;
    SaveOptions m_options;
    bool m_inPlace = false;
    bool m_published = false;
};

// The steps of a save, for tests that make one of them fail as a full disk would.
enum class SaveStep { Create, Write, Sync, Close, Rename };
// From now on, the given step fails with the given errno (0 clears it).
void InjectSaveFault(std::optional<SaveStep> step, int error = 0);

} // namespace tarok::io
