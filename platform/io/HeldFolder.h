#pragma once
#include "platform/io/SaveError.h"
#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace tarok::io {

// A folder looked up once and held open: the files saved into it (OutputFile(folder, name))
// land in this folder, whatever its name leads to by then. Throws SaveError(name, reason).
class HeldFolder {
public:
    // The folder NAME reaches, its links followed: "no folder F" where it is not there.
    static HeldFolder open(const QString& name);
    // The same, its last part made first where it is not there (the folders before it must be
    // there). A folder made here is removed again, if it is still empty and still the one made,
    // when the HeldFolder is dropped before keepMade(): a command refused once it made the
    // folder leaves none.
    static HeldFolder make(const QString& name);
    ~HeldFolder();
    HeldFolder(HeldFolder&& other) noexcept;
    HeldFolder& operator=(HeldFolder&&) = delete;
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    // The folder stays, made or not.
    void keepMade() noexcept;
    const QString& name() const { return m_name; }
    int descriptor() const { return m_fd; }
    // The name a file in it is shown by, NAME/FILE.
    QString filePath(const QString& fileName) const;
    // Removes the file FILENAME from this folder; false where it could not be.
    bool remove(const QString& fileName) const;

private:
    explicit HeldFolder(const QString& name) : m_name(name) {}

    QString m_name;
    int m_fd = -1;
    // Until kept: the folder the held one was made in, its name there and what it is.
    int m_madeIn = -1;
    QByteArray m_madeName;
    dev_t m_device = 0;
    ino_t m_inode = 0;
};

} // namespace tarok::io
