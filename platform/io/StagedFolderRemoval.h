#pragma once
#include <QByteArray>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace tarok::io {

// The names a folder holds, "." and ".." aside, sorted. Throws the errno.
std::vector<QByteArray> namesIn(int folder);

// A file its maker made in a staging folder: its name there, and the file it was.
struct StagedEntry {
    QByteArray name;
    dev_t device;
    ino_t inode;
};

// Why a staging folder was kept.
struct StagingKept {
    enum Reason {
        Holds,    // ENTRY, which its maker did not make there: a file or a folder put there, or
                  // one put in place of one of its own
        HeldOpen, // ENTRY, a file removed while another program holds it open, which the share
                  // keeps under a hidden name until it is closed
        Replaced, // its name reaches another folder: one mounted on it, or put in its place
        Failed,   // the system refused a removal (ERROR)
    };
    Reason reason;
    QByteArray entry;
    int error = 0;
};

// Removes the staging folder NAME of the folder open on FOLDER, which its maker holds open on
// STAGING, where it holds only the files MADE lists: those go through STAGING, never by a path,
// each while it is still the file made (device and inode), in MADE's order, and then the folder
// by its name, while that still reaches it. Anything else it holds keeps it with everything in
// it, and so does a name that reaches another folder: nothing of a folder mounted on it is ever
// touched. A share that keeps a removed open file under a hidden name (".fuse_hidden…" on FUSE,
// ".nfs…" on NFS) may show one closed a moment before until it has taken the close: that is
// waited for a while; one that stays is held open by another program. Returns why the folder
// was kept, or nothing where it is gone.
std::optional<StagingKept> removeStagedFolder(int folder, const QByteArray& name, int staging,
                                              const std::vector<StagedEntry>& made);

} // namespace tarok::io
