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
    m_home = m_targetExisted ? openFolder(m_reached.path, m_reached.device, m_reached.inode)
                             : openFolder(m_reached.folder, m_reached.folderDevice, m_reached.folderInode);
    if (m_home < 0)
        throw SaveError(target, errno == ESTALE ? QStringLiteral("it changed while it was looked at") : describe(errno));

    const QByteArray base = asideBase(m_targetExisted ? QByteArrayLiteral("staging") : m_reached.leaf, m_home);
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
    return QFile::decodeName((m_targetExisted ? m_reached.path : m_reached.folder) + '/' + m_asideName);
}

void StagedFolder::publish(const QByteArray& last)
{
    if (m_published)
        return;
    const int aside = ::openat(m_home, m_asideName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (aside < 0)
        throw SaveError(m_target, describe(errno));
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
        if (!syncFile(aside, n.constData())) {
            const int error = errno;
            ::close(aside);
            throw SaveError(m_target, describe(error));
        }
    ::fsync(aside);
    {
        // Put in place as one step: a signal meanwhile is taken once every file is there.
        const StagingSignalsHeld held;
        if (!m_targetExisted) {
            if (renameNoReplace(m_home, m_asideName.constData(), m_home, m_reached.leaf.constData(), true) != 0) {
                const int error = errno;
                ::close(aside);
                throw SaveError(m_target, describe(error));
            }
        } else {
            struct Moved {
                QByteArray name;
                dev_t device;
                ino_t inode;
            };
            std::vector<Moved> moved;
            for (const QByteArray& n : names) {
                struct stat st;
                if (::fstatat(aside, n.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
                    || renameNoReplace(aside, n.constData(), m_home, n.constData(), false) != 0) {
                    const int error = errno;
                    // Only the files moved here go: one that took such a name since is another's.
                    for (const Moved& m : moved) {
                        struct stat there;
                        if (::fstatat(m_home, m.name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0
                            && there.st_dev == m.device && there.st_ino == m.inode)
                            ::unlinkat(m_home, m.name.constData(), 0);
                    }
                    ::close(aside);
                    throw SaveError(m_target, describe(error));
                }
                moved.push_back({n, st.st_dev, st.st_ino});
            }
            RemoveFolderWithItsFiles(m_home, m_asideName.constData());
        }
        DropStagingFile(std::exchange(m_slot, -1));
        m_published = true;
    }
    ::close(aside);
    // The new names are durable once the folder holding them is on disk.
    ::fsync(m_home);
}

} // namespace tarok::io
