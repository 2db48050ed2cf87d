#pragma once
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
// an existing file is left as it was and SaveError says why.
void SaveFile(const QString& path, QByteArrayView bytes, const SaveOptions& options = {});

// The steps of a save, for tests that make one of them fail as a full disk would.
enum class SaveStep { Create, Write, Sync, Close, Rename };
// From now on, the given step fails with the given errno (0 clears it).
void InjectSaveFault(std::optional<SaveStep> step, int error = 0);

} // namespace tarok::io
