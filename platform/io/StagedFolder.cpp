#include "platform/io/StagedFolder.h"
#include "platform/io/StagingFiles.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>
#include <QScopeGuard>

namespace tarok::io {

namespace {

QString describe(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The folder open as it was when the name was followed; one swapped meanwhile is refused
// (ESTALE), never taken for it.
int openFolder(const QByteArray& path, dev_t device, ino_t inode)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != device || st.st_ino != inode)) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// Renames without replacing what has the new name; where the file system has no such rename,
// a file is linked (which fails as well where the name is taken) and a folder renamed.
int renameNoReplace(int fromFolder, const char* from, int toFolder, const char* to, bool isFolder)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
#endif
    if (isFolder) // replaces an empty folder at most
        return ::renameat(fromFolder, from, toFolder, to);
    if (::linkat(fromFolder, from, toFolder, to, 0) != 0)
        return -1;
    ::unlinkat(fromFolder, from, 0);
    return 0;
}

// A hidden name beside TARGET's: ".NAME.XXXXXX", kept within the file system's limit on a
// name (never cut inside a UTF-8 character).
QByteArray asideBase(const QByteArray& leaf, int folder)
{
    constexpr qsizetype added = 8;
    const long limit = ::fpathconf(folder, _PC_NAME_MAX);
    const qsizetype nameMax = limit > added ? qsizetype(limit) : qsizetype(NAME_MAX);
    qsizetype keep = std::min(leaf.size(), nameMax - added);
    while (keep > 0 && keep < leaf.size() && (uchar(leaf[keep]) & 0xC0) == 0x80)
        --keep;
    return '.' + leaf.left(keep) + '.';
}

bool syncFile(int folder, const char* name)
{
    const int fd = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

StagedFolder::StagedFolder(const QString& target)
    : m_target(target)
{
    QString name = target;
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    m_reached = reachedFile(name);
    m_targetExisted = m_reached.exists;
    if (m_targetExisted && m_reached.kind() != FileKind::Folder)
        throw SaveError(target, describe(EEXIST));
    if (!m_targetExisted) {
        m_homePath = m_reached.folder;
        m_leaf = m_reached.leaf;
        m_home = openFolder(m_homePath, m_reached.folderDevice, m_reached.folderInode);
    } else {
        // Beside the folder, by its real name in its real parent, so that the two can be
        // exchanged: the name the user gave may end in "." or run through links.
        const QByteArray& real = m_reached.path;
        const qsizetype slash = real.lastIndexOf('/');
        m_homePath = slash > 0 ? real.left(slash) : QByteArrayLiteral("/");
        m_leaf = real.mid(slash + 1);
        struct stat parent, there;
        m_home = m_leaf.isEmpty() ? -1 : ::open(m_homePath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_home >= 0
            && (::fstat(m_home, &parent) != 0 || ::fstatat(m_home, m_leaf.constData(), &there, AT_SYMLINK_NOFOLLOW) != 0
                || there.st_dev != m_reached.device || there.st_ino != m_reached.inode)) {
            ::close(m_home);
            m_home = -1;
            errno = ESTALE;
        } else if (m_home < 0 || parent.st_dev != m_reached.device) {
            // A mount point (or "/") is exchanged with no folder beside it: the files are made in it.
            if (m_home >= 0)
                ::close(m_home);
            m_asideInTarget = true;
            m_homePath = real;
            m_home = openFolder(real, m_reached.device, m_reached.inode);
        }
    }
    if (m_home < 0)
        throw SaveError(target, errno == ESTALE ? QStringLiteral("it changed while it was looked at") : describe(errno));

    const QByteArray base = asideBase(m_asideInTarget ? QByteArrayLiteral("staging") : m_leaf, m_home);
    if (const int error = MakeStagingFolder(m_home, base, 0777, m_asideName, m_slot)) {
        ::close(m_home);
        throw SaveError(target, describe(error));
    }
}

StagedFolder::~StagedFolder()
{
    if (!m_published) {
        const StagingSignalsHeld held;
        RemoveFolderWithItsFiles(m_home, m_asideName.constData());
        DropStagingFile(m_slot);
    }
    ::close(m_home);
}

QString StagedFolder::path() const
{
    return QFile::decodeName(m_homePath + '/' + m_asideName);
}

void StagedFolder::publish(const QByteArray& last)
{
    if (m_published)
        return;
    const int aside = ::openat(m_home, m_asideName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (aside < 0)
        throw SaveError(m_target, describe(errno));
    const auto closeAside = qScopeGuard([aside] { ::close(aside); });
    std::vector<QByteArray> names;
    if (DIR* entries = ::fdopendir(::dup(aside))) {
        while (const dirent* entry = ::readdir(entries))
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                names.emplace_back(entry->d_name);
        ::closedir(entries);
    }
    // Sorted, LAST at the end: files are moved in a known order.
    std::sort(names.begin(), names.end(), [&](const QByteArray& a, const QByteArray& b) {
        return std::make_pair(a == last, a) < std::make_pair(b == last, b);
    });
    for (const QByteArray& n : names)
        if (!syncFile(aside, n.constData()))
            throw SaveError(m_target, describe(errno));
    ::fsync(aside);
    {
        // Put in place as one step: a signal meanwhile is taken once every file is there.
        const StagingSignalsHeld held;
        if (!m_targetExisted) {
            if (renameNoReplace(m_home, m_asideName.constData(), m_home, m_leaf.constData(), true) != 0)
                throw SaveError(m_target, describe(errno));
        } else if (m_asideInTarget) {
            moveFilesIn(aside, m_home, names);
        } else if (!exchanged(aside)) {
            const int into = openFolder(m_reached.path, m_reached.device, m_reached.inode);
            if (into < 0)
                throw SaveError(m_target, describe(errno));
            const auto closeInto = qScopeGuard([into] { ::close(into); });
            moveFilesIn(aside, into, names);
            ::fsync(into);
        }
        DropStagingFile(std::exchange(m_slot, -1));
        m_published = true;
    }
    // The new names are durable once the folder holding them is on disk.
    ::fsync(m_home);
}

// TARGET, an empty folder, and the full one made beside it change names in one step, once the
// full one has TARGET's owner and rights; the empty one then goes. False where the file system
// cannot exchange names or the owner cannot be given: the files are to be moved instead.
bool StagedFolder::exchanged(int aside)
{
    struct stat target, made;
    if (::fstatat(m_home, m_leaf.constData(), &target, AT_SYMLINK_NOFOLLOW) != 0)
        throw SaveError(m_target, describe(errno));
    if (target.st_dev != m_reached.device || target.st_ino != m_reached.inode)
        throw SaveError(m_target, QStringLiteral("it changed while it was looked at"));
    if (::fstat(aside, &made) != 0)
        throw SaveError(m_target, describe(errno));
    if ((made.st_uid != target.st_uid || made.st_gid != target.st_gid)
        && ::fchown(aside, target.st_uid, target.st_gid) != 0)
        return false;
    if (::fchmod(aside, target.st_mode & 07777) != 0)
        throw SaveError(m_target, describe(errno));
#ifdef RENAME_EXCHANGE
    if (::renameat2(m_home, m_asideName.constData(), m_home, m_leaf.constData(), RENAME_EXCHANGE) != 0) {
        if (errno == EINVAL || errno == ENOSYS || errno == EXDEV || errno == EBUSY)
            return false;
        throw SaveError(m_target, describe(errno));
    }
    // The empty folder has the aside name now. One that took a file meanwhile is another's to
    // empty: it is given its name back, and the database goes.
    if (::unlinkat(m_home, m_asideName.constData(), AT_REMOVEDIR) != 0) {
        const int error = errno;
        ::renameat2(m_home, m_asideName.constData(), m_home, m_leaf.constData(), RENAME_EXCHANGE);
        throw SaveError(m_target, describe(error));
    }
    return true;
#else
    return false;
#endif
}

// Moves the files into the folder INTO, never over a name taken there: what was moved goes back
// out where one is.
void StagedFolder::moveFilesIn(int aside, int into, const std::vector<QByteArray>& names)
{
    struct Moved {
        QByteArray name;
        dev_t device;
        ino_t inode;
    };
    std::vector<Moved> moved;
    for (const QByteArray& n : names) {
        struct stat st;
        if (::fstatat(aside, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
            || renameNoReplace(aside, n.constData(), into, n.constData(), false) != 0) {
            const int error = errno;
            // Only the files moved here go: one that took such a name since is another's.
            for (const Moved& m : moved) {
                struct stat there;
                if (::fstatat(into, m.name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_dev == m.device
                    && there.st_ino == m.inode)
                    ::unlinkat(into, m.name.constData(), 0);
            }
            throw SaveError(m_target, describe(error));
        }
        moved.push_back({n, st.st_dev, st.st_ino});
    }
    RemoveFolderWithItsFiles(m_home, m_asideName.constData());
}

} // namespace tarok::io
