#pragma once
#include "platform/io/SaveError.h"
#include <QByteArray>
#include <QString>
#include <sys/types.h>
#include <vector>

namespace tarok::io {

// Files that are one whole (a database of several files), written into the folder TARGET so that
// no one ever takes a part of them for the whole: they are made in a hidden staging folder inside
// TARGET (".staging.XXXXXX") and moved into TARGET one by one, the file that says the whole is
// there (the last of FILES) last, and the staging folder goes after it. TARGET itself is never
// renamed, exchanged or removed: its owner, group, rights, ACLs, extended attributes, its mount
// and the shells standing in it stay as they are, and the rights over its parent never matter.
// The files get the rights TARGET gives new files (the umask, its default ACL).
//
// TARGET is followed as an output's name is (see reachedFile). One not there is made (its
// parent must be there) and goes again where the files are not published. TARGET may hold
// what an earlier StagedFolder of the same FILES left when a kill ended it: its staging
// folders, and beside one of them the files it had moved in already (never the last). Those
// are taken over and removed; anything else makes TARGET not empty (see strangerIn).
// Dropped unpublished, or ended by a signal, the staging folder goes with its files, and
// TARGET is as it was. Throws SaveError naming TARGET.
class StagedFolder {
public:
    StagedFolder(const QString& target, std::vector<QByteArray> files);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    // The name of an entry of the existing folder TARGET (the first by name, hidden ones
    // included) that is neither a staging folder a kill left nor a file it had moved in beside
    // one: empty where TARGET holds none, and so may take the files. Throws SaveError where
    // TARGET cannot be read.
    static QString strangerIn(const QString& target, const std::vector<QByteArray>& files);

    const QString& target() const { return m_target; }
    // The folder the files are made in.
    QString path() const;
    // Every file synced, then moved into TARGET, the last of FILES last. A name taken there
    // meanwhile is refused, never replaced, and what was moved goes again.
    void publish();

private:
    void takeOverLeftovers();
    void dropUnpublished() noexcept;
    void moveFilesIn(int staging);

    QString m_target;
    std::vector<QByteArray> m_files;
    QByteArray m_targetPath; // the real path of TARGET
    int m_folder = -1;       // TARGET, open
    // Where TARGET was made here: the folder it was made in, its name there, its slot.
    int m_madeIn = -1;
    QByteArray m_madeName;
    int m_madeSlot = -1;
    QByteArray m_stagingName;
    int m_staging = -1; // the staging folder, open and locked while it is ours
    int m_slot = -1;
    bool m_published = false;
};

} // namespace tarok::io
