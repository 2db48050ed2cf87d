#pragma once
#include "platform/io/SaveError.h"
#include "platform/io/StagedFolderRemoval.h"
#include <QByteArray>
#include <QString>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace tarok::io {

// Files that are one whole (a database of several files), written into the folder TARGET so that
// no one ever takes a part of them for the whole: they are made in a hidden staging folder inside
// TARGET (".staging.XXXXXX") and moved into TARGET one by one, the file that says the whole is
// there (the last of FILES) last, and the staging folder goes after it. TARGET itself is never
// renamed, exchanged or removed: its owner, group, rights, ACLs, extended attributes, its mount
// and the shells standing in it stay as they are, and the rights over its parent never matter.
// The staging folder is its user's alone whatever the umask or TARGET's default ACL (0700, no
// ACL), and holds a record of the files moved out of it (name, device, inode, size, time last
// written), written before each move. The files get the rights TARGET gives new files made 0644 (the umask, or its
// default ACL) as they are moved.
//
// TARGET is followed as an output's name is (see reachedFile). One not there is made (its
// parent must be there) and goes again where the files are not published. TARGET may hold
// what an earlier StagedFolder of the same FILES left when a kill ended it: its staging
// folders (this user's, 0700 without an ACL, holding its record and its files only, SQLite's
// "-journal", "-wal" and "-shm" beside them among those; or empty, whatever their rights), and
// beside them the files their records say they moved in (never the last), where they are still
// those files (name, device, inode, size, time last written, owner). Those are taken over and
// removed, once the whole takeover is decided; anything else makes TARGET not empty (see
// strangerIn). A file system that takes two of FILES for one name is refused, before one that
// cannot set the staging folder's rights is. No file of the staging folder is open when it is
// removed: a share that keeps a removed open file under a hidden name (FUSE, NFS) keeps none.
// Dropped unpublished, or ended by a signal, the staging folder goes with its files, and
// TARGET is as it was. Once the files are moved, the staging folder goes only where it holds
// nothing but what was made there (see removeStagedFolder); kept, it stays as it is, and the
// files go again. Throws SaveError naming TARGET.
class StagedFolder {
public:
    // Thrown where TARGET was not there and could not be made.
    class TargetNotMade : public SaveError {
    public:
        using SaveError::SaveError;
    };
    // Thrown where a staging folder is kept because a file in it was removed while another
    // program holds it open, on a share that keeps it under a hidden name until it is closed.
    class HeldOpen : public SaveError {
    public:
        using SaveError::SaveError;
    };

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
    // Makes NAMES (some of FILES) there, empty, as files of this process's own: created new,
    // never through a link nor over what has the name. publish moves them only while they are
    // still those files; every other one must be a file of this user's with one link. Here and
    // in publish, a file system that takes two of FILES for one name (a FAT) is refused first.
    void makeFiles(const std::vector<QByteArray>& names);
    // Every file synced, then moved into TARGET, the last of FILES last, and the staging folder
    // removed. A name taken there meanwhile is refused, never replaced, and what was moved goes
    // again, as it does where the staging folder is kept: it holds anything but its record (a
    // file or a folder put there, a file held open), or its name reaches another folder.
    void publish();

private:
    void takeOverLeftovers();
    void startRecord();
    void refuseFoldedNames();
    void dropUnpublished() noexcept;
    void moveFilesIn(int staging);
    void checkOwnFile(int fd, const QByteArray& name) const;
    void giveFinalRights(int fd, const QByteArray& name) const;
    void record(const QByteArray& name, const struct stat& st);
    void appendToRecord(int flags, const QByteArray& text, struct stat* made = nullptr) const;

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
    std::vector<StagedEntry> m_made; // the files makeFiles made
    StagedEntry m_record = {};       // the record, as it was made
    QByteArray m_defaultAcl;   // TARGET's default ACL, as the system stores it; empty where none
    bool m_namesTold = false; // the file system tells every two of FILES apart
    bool m_published = false;
    bool m_stagingKept = false; // not removed once the files were moved: it stays as it is
};

} // namespace tarok::io
