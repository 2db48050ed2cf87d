/*
 * Holds a folder by descriptor, so that work in it stays with that folder even if its name comes
 * to mean another. open takes an existing folder, while make creates a missing one and remembers
 * its parent, name and identity. A made folder is provisional: the destructor removes it if it is
 * still empty, unless keepMade was called first. Failures in open and make are thrown as
 * SaveError, and the descriptors taken so far are closed.
 */
#include "platform/io/HeldFolder.h"
#include "platform/io/ReachedFile.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tarok::io {

namespace {

QString describe(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// A folder that may be written in but not listed is still held, for the *at calls only.
int openFolderAt(int at, const char* name, int flags)
{
    int fd = ::openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    if (fd < 0 && errno == EACCES)
        fd = ::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC | flags);
    return fd;
}

// Device and inode together identify a file whatever its name; a failed fstat counts as a
// different one.
bool isFile(int fd, dev_t device, ino_t inode)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_dev == device && st.st_ino == inode;
}

// NAME without the slashes at its end, which name no other folder ("/" stays "/").
QString withoutFinalSlashes(QString name)
{
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

} // namespace

HeldFolder HeldFolder::open(const QString& name)
{
    const ReachedFile reached = reachedFile(withoutFinalSlashes(name));
    if (!reached.exists)
        throw SaveError(name, QStringLiteral("no folder ") + withoutFinalSlashes(name));
    if (reached.kind() != FileKind::Folder)
        throw SaveError(name, withoutFinalSlashes(name) + QStringLiteral(" is no folder"));
    HeldFolder folder(name);
    folder.m_fd = openFolderAt(AT_FDCWD, reached.path.constData(), 0);
    if (folder.m_fd < 0)
        throw SaveError(name, describe(errno));
    // Swapped while it was looked at: the folder now there is not the one the name reached.
    if (!isFile(folder.m_fd, reached.device, reached.inode))
        throw SaveError(name, QStringLiteral("it changed while it was looked at"));
    return folder;
}

HeldFolder HeldFolder::make(const QString& name)
{
    const QString bare = withoutFinalSlashes(name);
    const ReachedFile reached = reachedFile(bare);
    // A folder that was already there goes through open, which records nothing to remove.
    if (reached.exists)
        return open(name);
    HeldFolder folder(name);
    const int parent = openFolderAt(AT_FDCWD, reached.folder.constData(), 0);
    if (parent < 0)
        throw SaveError(name, describe(errno));
    // The new folder must go into the parent that was looked up, not one that has since taken its
    // name.
    if (!isFile(parent, reached.folderDevice, reached.folderInode)) {
        ::close(parent);
        throw SaveError(name, QStringLiteral("its folder changed while it was looked at"));
    }
    // EEXIST means someone else made it in the meantime: it is used, but made stays false, so it
    // is not removed later. The process's umask narrows the 0777.
    const bool made = ::mkdirat(parent, reached.leaf.constData(), 0777) == 0;
    if (!made && errno != EEXIST) {
        // Saved before close, which may overwrite errno.
        const int error = errno;
        ::close(parent);
        throw SaveError(name, describe(error));
    }
    // Opened where it was made, never through a link put there since.
    folder.m_fd = openFolderAt(parent, reached.leaf.constData(), O_NOFOLLOW);
    if (folder.m_fd < 0) {
        const int error = errno;
        ::close(parent);
        throw SaveError(name, error == ENOTDIR || error == ELOOP ? bare + QStringLiteral(" is no folder") : describe(error));
    }
    struct stat st;
    // From here m_madeIn owns the parent descriptor, which the destructor needs to remove the
    // folder; otherwise it is closed at once.
    if (made && ::fstat(folder.m_fd, &st) == 0) {
        folder.m_madeIn = parent;
        folder.m_madeName = reached.leaf;
        folder.m_device = st.st_dev;
        folder.m_inode = st.st_ino;
    } else {
        ::close(parent);
    }
    return folder;
}

HeldFolder::~HeldFolder()
{
    if (m_madeIn >= 0) {
        // Only the folder made here, and only while nothing was put in it.
        struct stat st;
        // The name may now belong to another folder, so its identity is compared without following
        // a link. AT_REMOVEDIR fails on a folder with anything in it.
        if (::fstatat(m_madeIn, m_madeName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == m_device
            && st.st_ino == m_inode)
            ::unlinkat(m_madeIn, m_madeName.constData(), AT_REMOVEDIR);
        ::close(m_madeIn);
    }
    if (m_fd >= 0)
        ::close(m_fd);
}

// Descriptors left at -1 keep the moved-from object's destructor from closing them or removing the
// folder.
HeldFolder::HeldFolder(HeldFolder&& other) noexcept
    : m_name(std::move(other.m_name))
    , m_fd(std::exchange(other.m_fd, -1))
    , m_madeIn(std::exchange(other.m_madeIn, -1))
    , m_madeName(std::move(other.m_madeName))
    , m_device(other.m_device)
    , m_inode(other.m_inode)
{
}

// Giving up the parent descriptor is what stops the destructor from removing the folder. A second
// call does nothing.
void HeldFolder::keepMade() noexcept
{
    if (m_madeIn >= 0)
        ::close(std::exchange(m_madeIn, -1));
}

// Built from the name, not the held descriptor; QDir returns an absolute fileName unchanged.
QString HeldFolder::filePath(const QString& fileName) const
{
    return QDir(m_name).filePath(fileName);
}

bool HeldFolder::remove(const QString& fileName) const
{
    // Resolved against the held descriptor. With flags 0 a subfolder is refused, and a link is
    // removed itself, not its target.
    return ::unlinkat(m_fd, QFile::encodeName(fileName).constData(), 0) == 0;
}

} // namespace tarok::io
