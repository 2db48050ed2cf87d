#pragma once
#include "platform/io/ReachedFile.h"
#include "platform/io/SaveError.h"
#include <QByteArray>
#include <QString>

namespace tarok::io {

// Files that are one whole (a database of several files), made aside and put in place all
// together or not at all. The folder TARGET names is followed as an output's name is (see
// reachedFile). Where it is not there, the files are made in a new folder beside it, which
// publish() renames to it; where it is a folder (an empty one, as its caller checked), they are
// made in a new folder inside it, and publish() moves them into it, so that the folder itself (a mount point, one given
// its owner and rights) stays. Dropped unpublished, or ended by a signal, the folder made
// aside goes with its files and TARGET is as it was. Throws SaveError naming TARGET.
class StagedFolder {
public:
    explicit StagedFolder(const QString& target);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const QString& target() const { return m_target; }
    // Whether TARGET was a folder already (and so is kept, its files moved into it).
    bool targetExisted() const { return m_targetExisted; }
    // The folder the files are made in.
    QString path() const;
    // Every file synced, then put in place; where files are moved, LAST (the file that says the
    // whole is there) goes after the others. A name taken in TARGET meanwhile is refused, never
    // replaced: what was moved goes back out, and TARGET is as it was.
    void publish(const QByteArray& last = {});

private:
    void moveFilesIn(const QByteArray& last);

    QString m_target;
    ReachedFile m_reached;
    bool m_targetExisted = false;
    int m_home = -1; // the folder the aside folder is made in: TARGET's own, or TARGET
    QByteArray m_asideName;
    int m_slot = -1;
    bool m_published = false;
};

} // namespace tarok::io
