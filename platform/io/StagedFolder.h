#pragma once
#include "platform/io/ReachedFile.h"
#include "platform/io/SaveError.h"
#include <QByteArray>
#include <QString>
#include <vector>

namespace tarok::io {

// Files that are one whole (a database of several files), made aside and put in place all
// together or not at all, in one step that even a kill leaves undone or done. The folder TARGET
// names is followed as an output's name is (see reachedFile). The files are made in a new
// hidden folder beside it (".NAME.XXXXXX"), which publish() renames to TARGET where it is not
// there, and exchanges with TARGET where it is a folder (an empty one, as its caller checked),
// after giving it TARGET's owner and rights; the empty folder is then removed. Only where that
// cannot be (TARGET is a mount point, its file system exchanges no names, its owner cannot be
// given) are the files moved into TARGET one by one, the file that says the whole is there
// last. Dropped unpublished, or ended by a signal, the folder made aside goes with its files
// and TARGET is as it was. Throws SaveError naming TARGET.
class StagedFolder {
public:
    explicit StagedFolder(const QString& target);
    ~StagedFolder();
    StagedFolder(const StagedFolder&) = delete;
    StagedFolder& operator=(const StagedFolder&) = delete;

    const QString& target() const { return m_target; }
    // Whether TARGET was a folder already (and so is exchanged, or its files moved into it).
    bool targetExisted() const { return m_targetExisted; }
    // The folder the files are made in.
    QString path() const;
    // Every file synced, then put in place. A name taken meanwhile (TARGET made, or a file
    // put in TARGET) is refused, never replaced, and TARGET is as it was; where files are
    // moved, LAST (the file that says the whole is there) goes after the others.
    void publish(const QByteArray& last = {});

private:
    bool exchanged(int aside);
    void moveFilesIn(int aside, int into, const std::vector<QByteArray>& names);

    QString m_target;
    ReachedFile m_reached;
    bool m_targetExisted = false;
    bool m_asideInTarget = false; // a mount point, "/": the files are made inside it, and moved
    QByteArray m_homePath; // the folder the aside folder is made in: TARGET's own, or TARGET
    int m_home = -1;
    QByteArray m_leaf; // TARGET's name in its own folder
    QByteArray m_asideName;
    int m_slot = -1;
    bool m_published = false;
};

} // namespace tarok::io
