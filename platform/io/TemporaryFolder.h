#pragma once
#include "platform/io/SaveError.h"
#include <QByteArray>
#include <QString>

namespace tarok::io {

// The temporary folder as the environment names it (TMPDIR, else /tmp), whether it is there or not.
QString temporaryFolderName();

// A folder of the process's own in the temporary folder (TMPDIR, else /tmp), PREFIX-XXXXXX,
// open to its owner only. It goes with the files it holds when it is dropped, and when a signal
// ends the process, as a staging file does (see RemoveStagingFilesOnSignals): nothing of it is
// left whichever way the process ends but a kill that no process outlives. Throws SaveError.
class TemporaryFolder {
public:
    explicit TemporaryFolder(const QString& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const QString& path() const { return m_path; }
    QString filePath(const QString& fileName) const;

private:
    int m_parent = -1; // the temporary folder, held while the name in it is registered
    QByteArray m_name;
    int m_slot = -1;
    QString m_path;
};

} // namespace tarok::io
