#include "platform/io/StagedFolder.h"
#include "platform/io/ReachedFile.h"
#include "platform/io/StagingFiles.h"
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tarok::io {

namespace {

constexpr char kStagingBase[] = ".staging.";
constexpr int kStagingLetters = 6;

QString describe(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The folder open as it was when the name was followed; one swapped meanwhile is refused
// (ESTALE), never taken for it.
int openFolder(int at, const char* path, dev_t device, ino_t inode, int flags = 0)
{
    const int fd = ::openat(at, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC | flags);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != device || st.st_ino != inode)) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

QString reasonOf(int error)
{
    return error == ESTALE ? QStringLiteral("it changed while it was looked at") : describe(error);
}

bool isStagingName(const char* name)
{
    const size_t base = sizeof kStagingBase - 1;
    if (std::strncmp(name, kStagingBase, base) != 0 || std::strlen(name) != base + kStagingLetters)
        return false;
    for (const char* c = name + base; *c; ++c)
        if (!((*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9')))
            return false;
    return true;
}

// What a folder holds, told apart: the staging folders a kill left, the files it had moved in
// beside them (counted only where a staging folder says they are a kill's), and the rest.
struct Entries {
    std::vector<QByteArray> stagings, moved, strangers;
};

Entries entriesOf(int folder, const std::vector<QByteArray>& files)
{
    const int listed = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        const int error = errno;
        if (listed >= 0)
            ::close(listed);
        errno = error;
        throw errno;
    }
    ::rewinddir(dir);
    std::vector<QByteArray> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    const int error = errno;
    ::closedir(dir);
    if (error)
        throw error;
    std::sort(names.begin(), names.end());
    Entries entries;
    const auto movedFirst = files.empty() ? files.end() : files.end() - 1; // never the last
    for (const QByteArray& name : names) {
        struct stat st;
        const bool known = ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (known && S_ISDIR(st.st_mode) && isStagingName(name.constData()))
            entries.stagings.push_back(name);
        else if (known && S_ISREG(st.st_mode) && std::find(files.begin(), movedFirst, name) != movedFirst)
            entries.moved.push_back(name);
        else
            entries.strangers.push_back(name);
    }
    if (entries.stagings.empty()) {
        entries.strangers.insert(entries.strangers.end(), entries.moved.begin(), entries.moved.end());
        std::sort(entries.strangers.begin(), entries.strangers.end());
        entries.moved.clear();
    }
    return entries;
}

QString withoutFinalSlashes(QString name)
{
    while (name.size() > 1 && name.endsWith(QLatin1Char('/')))
        name.chop(1);
    return name;
}

// Renames a file without replacing what has the new name; where the file system has no such
// rename, the file is linked (which fails as well where the name is taken); where it links no
// files either (a FAT), the name is looked up first.
int renameNoReplace(int fromFolder, const char* from, int toFolder, const char* to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(fromFolder, from, toFolder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
#endif
    if (::linkat(fromFolder, from, toFolder, to, 0) == 0) {
        ::unlinkat(fromFolder, from, 0);
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS)
        return -1;
    struct stat st;
    if (::fstatat(toFolder, to, &st, AT_SYMLINK_NOFOLLOW) == 0) {
        errno = EEXIST;
        return -1;
    }
    return errno == ENOENT ? ::renameat(fromFolder, from, toFolder, to) : -1;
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

// A staging folder is locked while its StagedFolder works in it: another one that finds it
// takes it for a kill's only where it can take the lock. A file system without locks locks
// nothing and refuses nothing.
bool lockedByAnother(int staging)
{
    return ::flock(staging, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

} // namespace

QString StagedFolder::strangerIn(const QString& target, const std::vector<QByteArray>& files)
{
    const int folder = ::open(QFile::encodeName(withoutFinalSlashes(target)).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        throw SaveError(target, describe(errno));
    const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
    try {
        const Entries entries = entriesOf(folder, files);
        return entries.strangers.empty() ? QString() : QFile::decodeName(entries.strangers.front());
    } catch (int error) {
        throw SaveError(target, describe(error));
    }
}

StagedFolder::StagedFolder(const QString& target, std::vector<QByteArray> files)
    : m_target(target)
    , m_files(std::move(files))
{
    auto fail = qScopeGuard([this] { dropUnpublished(); });
    const ReachedFile reached = reachedFile(withoutFinalSlashes(target));
    if (reached.exists && reached.kind() != FileKind::Folder)
        throw SaveError(target, describe(EEXIST));
    if (reached.exists) {
        m_targetPath = reached.path;
        m_folder = openFolder(AT_FDCWD, reached.path.constData(), reached.device, reached.inode);
        if (m_folder < 0)
            throw SaveError(target, reasonOf(errno));
    } else {
        m_madeIn = openFolder(AT_FDCWD, reached.folder.constData(), reached.folderDevice, reached.folderInode);
        if (m_madeIn < 0)
            throw SaveError(target, reasonOf(errno));
        m_targetPath = reached.path;
        {
            // Made and registered as one step: a signal removes it with what is staged in it.
            const StagingSignalsHeld held;
            if (::mkdirat(m_madeIn, reached.leaf.constData(), 0777) != 0) {
                const int error = errno;
                ::close(std::exchange(m_madeIn, -1));
                throw SaveError(target, describe(error));
            }
            m_madeName = reached.leaf;
            m_madeSlot = RegisterMadeFolder(m_madeIn, m_madeName.constData());
        }
        m_folder = ::openat(m_madeIn, m_madeName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_folder < 0)
            throw SaveError(target, describe(errno));
    }
    // Refused before anything is made in it.
    if (::faccessat(m_folder, ".", W_OK | X_OK, 0) != 0)
        throw SaveError(target, describe(errno));
    takeOverLeftovers();
    if (const int error = MakeStagingFolder(m_folder, kStagingBase, 0777, m_stagingName, m_slot))
        throw SaveError(target, describe(error));
    m_staging = ::openat(m_folder, m_stagingName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_staging < 0 || lockedByAnother(m_staging))
        throw SaveError(target, describe(m_staging < 0 ? errno : EWOULDBLOCK));
    fail.dismiss();
}

// A kill's staging folders go after the files it had moved in, so that a kill meanwhile
// leaves what is still told for a kill's. One another StagedFolder works in stops it all.
void StagedFolder::takeOverLeftovers()
{
    Entries entries;
    try {
        entries = entriesOf(m_folder, m_files);
    } catch (int error) {
        throw SaveError(m_target, describe(error));
    }
    if (!entries.strangers.empty())
        throw SaveError(m_target, QStringLiteral("it holds %1").arg(QFile::decodeName(entries.strangers.front())));
    std::vector<int> locked;
    const auto unlock = qScopeGuard([&locked] {
        for (int fd : locked)
            ::close(fd);
    });
    for (const QByteArray& name : entries.stagings) {
        const int fd = ::openat(m_folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            throw SaveError(m_target, describe(errno));
        locked.push_back(fd);
        if (lockedByAnother(fd))
            throw SaveError(m_target, QStringLiteral("another program is writing in it"));
    }
    for (const QByteArray& name : entries.moved)
        if (::unlinkat(m_folder, name.constData(), 0) != 0 && errno != ENOENT)
            throw SaveError(m_target, describe(errno));
    for (const QByteArray& name : entries.stagings)
        if (const int error = RemoveFolderWithItsFiles(m_folder, name.constData()))
            throw SaveError(m_target, describe(error));
}

StagedFolder::~StagedFolder()
{
    dropUnpublished();
}

void StagedFolder::dropUnpublished() noexcept
{
    if (!m_published) {
        const StagingSignalsHeld held;
        if (!m_stagingName.isEmpty())
            RemoveFolderWithItsFiles(m_folder, m_stagingName.constData());
        DropStagingFile(std::exchange(m_slot, -1));
        if (m_madeIn >= 0 && !m_madeName.isEmpty())
            ::unlinkat(m_madeIn, m_madeName.constData(), AT_REMOVEDIR);
        DropStagingFile(std::exchange(m_madeSlot, -1));
    }
    for (int* fd : {&m_staging, &m_folder, &m_madeIn})
        if (*fd >= 0)
            ::close(std::exchange(*fd, -1));
}

QString StagedFolder::path() const
{
    return QFile::decodeName(m_targetPath + '/' + m_stagingName);
}

void StagedFolder::publish()
{
    if (m_published)
        return;
    for (const QByteArray& name : m_files)
        if (!syncFile(m_staging, name.constData()))
            throw SaveError(m_target, describe(errno));
    ::fsync(m_staging);
    {
        // Put in place as one step: a signal meanwhile is taken once the whole is there.
        const StagingSignalsHeld held;
        moveFilesIn(m_staging);
        if (const int error = RemoveFolderWithItsFiles(m_folder, m_stagingName.constData()))
            throw SaveError(m_target, describe(error));
        DropStagingFile(std::exchange(m_slot, -1));
        DropStagingFile(std::exchange(m_madeSlot, -1));
        m_published = true;
    }
    // The new names are durable once the folders holding them are on disk.
    ::fsync(m_folder);
    if (m_madeIn >= 0)
        ::fsync(m_madeIn);
}

// Moves the files into TARGET in their order, never over a name taken there: what was moved
// goes again where one is.
void StagedFolder::moveFilesIn(int staging)
{
    struct Moved {
        QByteArray name;
        dev_t device;
        ino_t inode;
    };
    std::vector<Moved> moved;
    for (const QByteArray& name : m_files) {
        struct stat st;
        if (::fstatat(staging, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
            || renameNoReplace(staging, name.constData(), m_folder, name.constData()) != 0) {
            const int error = errno;
            // Only the files moved here go: one that took such a name since is another's.
            for (const Moved& m : moved) {
                struct stat there;
                if (::fstatat(m_folder, m.name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0
                    && there.st_dev == m.device && there.st_ino == m.inode)
                    ::unlinkat(m_folder, m.name.constData(), 0);
            }
            throw SaveError(m_target, describe(error));
        }
        moved.push_back({name, st.st_dev, st.st_ino});
    }
}

} // namespace tarok::io
