#include "platform/io/SaveFile.h"
#include "platform/io/ReachedFile.h"
#include "platform/io/StagingFiles.h"
#include <QFile>
#include <QRandomGenerator>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tarok::io {

namespace {

std::atomic<int> g_faultStep{-1};
std::atomic<int> g_faultError{0};

// Runs one step of a save and returns the errno it failed with, 0 when it did not; an
// injected fault fails the step without running it.
template <typename Call>
int attempt(SaveStep step, Call call)
{
    if (g_faultStep.load() == int(step))
        return g_faultError.load();
    return call() ? 0 : errno;
}

QString describe(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

mode_t permissionsMode(QFileDevice::Permissions p)
{
    mode_t m = 0;
    if (p & QFileDevice::ReadOwner) m |= S_IRUSR;
    if (p & QFileDevice::WriteOwner) m |= S_IWUSR;
    if (p & QFileDevice::ExeOwner) m |= S_IXUSR;
    if (p & QFileDevice::ReadGroup) m |= S_IRGRP;
    if (p & QFileDevice::WriteGroup) m |= S_IWGRP;
    if (p & QFileDevice::ExeGroup) m |= S_IXGRP;
    if (p & QFileDevice::ReadOther) m |= S_IROTH;
    if (p & QFileDevice::WriteOther) m |= S_IWOTH;
    if (p & QFileDevice::ExeOther) m |= S_IXOTH;
    return m;
}

// Renames inside one folder without replacing: where the file system has no such rename, a
// hard link does the same, as it too fails when the name is taken.
int renameNoReplace(int folder, const char* from, const char* to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(folder, from, folder, to, RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
#endif
    if (::linkat(folder, from, folder, to, 0) != 0)
        return -1;
    ::unlinkat(folder, from, 0);
    return 0;
}

// The folder an output lands in, opened as the name was followed: one that is not the folder
// the name led to (it was swapped meanwhile) is refused, -1 with errno.
int openCheckedFolder(const ReachedFile& file)
{
    int fd = ::open(file.folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) // a folder that may be written in but not listed
        fd = ::open(file.folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_dev != file.folderDevice || st.st_ino != file.folderInode)) {
        ::close(fd);
        errno = ESTALE;
        return -1;
    }
    return fd;
}

// Created as open(2) creates a file, with the given mode under the umask (and a folder's
// default ACL), so that a new file gets 0666 under the umask without the umask being read:
// reading it means setting it, which is process-wide and would race with files other threads
// create, and a value read once would miss a later change. A known final mode is the creation
// mode too, so the file is never open to more than it will be. It is made inside the target's
// folder as it was opened, never where the folder's name leads by now; its name is registered
// for the signal handlers as it is created.
class TemporaryFile {
public:
    TemporaryFile(int folder, const QByteArray& target, mode_t mode)
        : m_folder(folder)
        , m_name(stagingBase(target, folder) + QByteArrayLiteral(".XXXXXX"))
    {
        static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
        char* const suffix = m_name.data() + m_name.size() - 6;
        for (int attempt = 0; attempt < 100; ++attempt) {
            for (int i = 0; i < 6; ++i)
                suffix[i] = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
            const StagingSignalsHeld held;
            m_fd = ::openat(m_folder, m_name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (m_fd >= 0)
                m_slot = RegisterStagingFile(m_folder, m_name.constData());
            if (m_fd >= 0 || errno != EEXIST)
                break;
        }
        m_created = m_fd >= 0;
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_created && !m_kept) { // never a name this save did not create
            ::unlinkat(m_folder, m_name.constData(), 0);
            DropStagingFile(m_slot);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return m_fd; }
    const QByteArray& name() const { return m_name; }
    // The staged name is the target's with ".XXXXXX" added; a target whose name takes all or
    // nearly all of what the folder's file system allows gives up the end of its name for it
    // (never in the middle of a UTF-8 character).
    static QByteArray stagingBase(const QByteArray& target, int folder)
    {
        constexpr qsizetype suffix = 7;
        const long limit = ::fpathconf(folder, _PC_NAME_MAX);
        const qsizetype nameMax = limit > suffix ? qsizetype(limit) : qsizetype(NAME_MAX);
        if (target.size() + suffix <= nameMax)
            return target;
        qsizetype keep = nameMax - suffix;
        while (keep > 0 && (uchar(target[keep]) & 0xC0) == 0x80)
            --keep;
        return target.left(keep);
    }
    int close()
    {
        const int r = ::close(m_fd);
        m_fd = -1;
        return r;
    }
    // The staged file is another's to remove or rename now; its slot goes with it.
    int keep()
    {
        m_kept = true;
        return m_slot;
    }

private:
    int m_folder;
    QByteArray m_name;
    int m_fd = -1;
    int m_slot = -1;
    bool m_created = false;
    bool m_kept = false;
};

} // namespace

SaveError::SaveError(const QString& file, const QString& reason, bool alreadyExists)
    : std::runtime_error(QStringLiteral("%1: %2").arg(file, reason).toStdString())
    , m_file(file)
    , m_reason(reason)
    , m_alreadyExists(alreadyExists)
{
}

namespace {

// Every byte, however many calls the kernel takes for them; a write of nothing is a full disk.
bool writeAll(int fd, QByteArrayView bytes)
{
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// A FIFO opened for writing without a reader waits for one that may never come; opened
// without waiting, it says ENXIO.
int openWithoutWaiting(const QByteArray& name)
{
    const int fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK); // only the open was spared the wait
    return fd;
}

// ENXIO is a FIFO's "no reader"; a socket or a terminal that is not there says it too, in
// the system's words.
QString openFailure(FileKind kind, int error)
{
    return error == ENXIO && kind == FileKind::Fifo ? QStringLiteral("a FIFO with no reader") : describe(error);
}

} // namespace

OutputFile::OutputFile(const QString& name)
    : m_name(name)
{
    // A folder swapped while the name was followed is followed again.
    for (int tries = 1;; ++tries) {
        m_file = reachedFile(name);
        if (m_file.exists && m_file.kind() == FileKind::Folder)
            throw SaveError(name, QStringLiteral("it is a folder"));
        if (isInPlace())
            break;
        if ((m_folder = openCheckedFolder(m_file)) >= 0)
            return;
        if (errno != ESTALE)
            throw SaveError(name, describe(errno));
        if (tries == 3)
            throw SaveError(name, QStringLiteral("its folder kept changing while it was looked at"));
    }
    if (m_file.openDescriptor >= 0)
        return;
    if (int e = attempt(SaveStep::Create, [&] { return (m_opened = openWithoutWaiting(m_file.path)) >= 0; }))
        throw SaveError(name, openFailure(m_file.kind(), e));
}

OutputFile::OutputFile(const HeldFolder& folder, const QString& fileName)
    : m_name(folder.filePath(fileName))
    , m_inHeldFolder(true)
{
    const QByteArray leaf = QFile::encodeName(fileName);
    if (leaf.isEmpty() || leaf.contains('/') || leaf == "." || leaf == "..")
        throw SaveError(m_name, QStringLiteral("not a file name inside the folder %1").arg(folder.name()));
    struct stat st;
    if ((m_folder = ::fcntl(folder.descriptor(), F_DUPFD_CLOEXEC, 0)) < 0 || ::fstat(m_folder, &st) != 0)
        throw SaveError(m_name, describe(errno));
    m_file.folder = QFile::encodeName(folder.name());
    m_file.leaf = leaf;
    m_file.path = QFile::encodeName(m_name);
    m_file.folderDevice = st.st_dev;
    m_file.folderInode = st.st_ino;
    if (::fstatat(m_folder, leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        m_file.exists = true;
        m_file.mode = st.st_mode;
        m_file.group = st.st_gid;
        m_file.device = st.st_dev;
        m_file.inode = st.st_ino;
    } else if (errno != ENOENT) {
        throw SaveError(m_name, describe(errno));
    }
}

OutputFile::~OutputFile()
{
    close();
    if (m_folder >= 0)
        ::close(m_folder);
}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : m_name(std::move(other.m_name))
    , m_file(std::move(other.m_file))
    , m_opened(std::exchange(other.m_opened, -1))
    , m_folder(std::exchange(other.m_folder, -1))
    , m_inHeldFolder(other.m_inHeldFolder)
{
}

std::optional<FileId> OutputFile::currentFile() const
{
    struct stat st;
    if (isInPlace()) {
        if (descriptor() >= 0 && ::fstat(descriptor(), &st) == 0)
            return FileId{st.st_dev, st.st_ino};
        return FileId{m_file.device, m_file.inode};
    }
    if (m_folder >= 0 && ::fstatat(m_folder, m_file.leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return FileId{st.st_dev, st.st_ino};
    return std::nullopt;
}

bool OutputFile::landsWhere(const OutputFile& other) const
{
    const std::optional<FileId> mine = currentFile();
    const std::optional<FileId> theirs = other.currentFile();
    if (mine || theirs)
        return mine && theirs && *mine == *theirs;
    struct stat a, b;
    return m_file.leaf == other.m_file.leaf && m_folder >= 0 && other.m_folder >= 0 && ::fstat(m_folder, &a) == 0
        && ::fstat(other.m_folder, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void OutputFile::checkWritable() const
{
    if (isInPlace())
        return;
    // The file is staged in its folder and renamed there, so the folder must take a new name.
    if (::faccessat(m_folder, ".", W_OK | X_OK, 0) != 0
        || (m_file.exists && ::faccessat(m_folder, m_file.leaf.constData(), W_OK, 0) != 0))
        throw SaveError(m_name, describe(errno));
}

int OutputFile::close()
{
    if (m_opened < 0)
        return 0;
    // Closed whatever is injected: a descriptor is never left open.
    const bool closed = ::close(std::exchange(m_opened, -1)) == 0;
    const int error = errno;
    return attempt(SaveStep::Close, [&] {
        errno = error;
        return closed;
    });
}

StagedFile::StagedFile(const QString& path, QByteArrayView bytes, const SaveOptions& options)
    : StagedFile(OutputFile(path), bytes, options)
{
}

StagedFile::StagedFile(OutputFile target, QByteArrayView bytes, const SaveOptions& options)
    : m_target(std::move(target))
    , m_options(options)
{
    const ReachedFile& reached = m_target.reached();
    struct stat own;
    // A link that leads nowhere is a name taken too; in a held folder the name itself was looked at.
    if (options.existing == ExistingFile::Refuse
        && (reached.exists || (!m_target.isInHeldFolder() && ::lstat(QFile::encodeName(path()).constData(), &own) == 0)))
        throw SaveError(path(), describe(EEXIST), true);
    if (isInPlace()) {
        m_inPlaceBytes = bytes.toByteArray();
        return;
    }

    // A replaced file keeps its permissions and its group (a link's are none).
    const bool replaces = options.existing == ExistingFile::Replace && reached.exists && reached.kind() == FileKind::Regular;
    std::optional<mode_t> mode;
    if (options.permissions)
        mode = permissionsMode(*options.permissions);
    else if (replaces)
        mode = reached.mode & 07777;

    // Until its group is the kept one, the staged file gives its group nothing: that group is
    // the writer's (or a set-group-ID folder's), and one of its members who opened the file
    // then would read it for as long as the file stays open.
    const mode_t creationMode = mode.value_or(0666) & (replaces ? 0707 : 0777);
    std::optional<TemporaryFile> temporary;
    if (int e = attempt(SaveStep::Create, [&] {
            return temporary.emplace(m_target.folderDescriptor(), reached.leaf, creationMode).fd() >= 0;
        }))
        throw SaveError(path(), describe(e));
    struct stat staged;
    if (::fstat(temporary->fd(), &staged) != 0)
        throw SaveError(path(), describe(errno));
    // Only root, or a user in that group, may give a file the replaced one's group. Where it
    // cannot be given, the file keeps the group it was made with (the writer's, or a
    // set-group-ID folder's), and no group gains what the replaced file gave another: the
    // group's rights, and a set-group-ID, are dropped. The group is the one the file shows
    // after: a file system may take the change without making it (a FUSE mount that ignores
    // it, vfat's "quiet").
    if (replaces && staged.st_gid != reached.group
        && (::fchown(temporary->fd(), uid_t(-1), reached.group) != 0 || ::fstat(temporary->fd(), &staged) != 0
            || staged.st_gid != reached.group))
        *mode &= ~mode_t(S_IRWXG | S_ISGID);
    // The umask narrowed the creation mode; a mode asked or kept is set whole, after the group
    // is given, since giving a group clears the set-ID bits.
    if (mode && ::fchmod(temporary->fd(), *mode) != 0)
        throw SaveError(path(), describe(errno));
    m_stagedDevice = staged.st_dev;
    m_stagedInode = staged.st_ino;

    if (int e = attempt(SaveStep::Write, [&] { return writeAll(temporary->fd(), bytes); }))
        throw SaveError(path(), describe(e));
    if (int e = attempt(SaveStep::Sync, [&] { return ::fsync(temporary->fd()) == 0; }))
        throw SaveError(path(), describe(e));
    if (int e = attempt(SaveStep::Close, [&] { return temporary->close() == 0; }))
        throw SaveError(path(), describe(e));
    m_temporary = temporary->name();
    m_stagingSlot = temporary->keep();
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : m_target(std::move(other.m_target))
    , m_temporary(std::exchange(other.m_temporary, {}))
    , m_stagingSlot(std::exchange(other.m_stagingSlot, -1))
    , m_stagedDevice(other.m_stagedDevice)
    , m_stagedInode(other.m_stagedInode)
    , m_inPlaceBytes(std::move(other.m_inPlaceBytes))
    , m_options(other.m_options)
    , m_published(std::exchange(other.m_published, true))
{
}

StagedFile::~StagedFile()
{
    if (!m_temporary.isEmpty()) {
        ::unlinkat(m_target.folderDescriptor(), m_temporary.constData(), 0);
        DropStagingFile(m_stagingSlot);
    }
}

void StagedFile::publish()
{
    if (isInPlace()) {
        if (!m_published) {
            m_published = true;
            writeInPlace();
        }
        return;
    }
    if (m_temporary.isEmpty())
        return;
    const QByteArray& target = m_target.reached().leaf;
    const int folder = m_target.folderDescriptor();
    {
        const StagingSignalsHeld held;
        const bool isNew = m_options.existing == ExistingFile::Refuse;
        if (int e = attempt(SaveStep::Rename, [&] {
                return (isNew ? renameNoReplace(folder, m_temporary.constData(), target.constData())
                              : ::renameat(folder, m_temporary.constData(), folder, target.constData()))
                    == 0;
            }))
            throw SaveError(path(), describe(e), e == EEXIST);
        // A new file of a group stays the process's to remove until the group is kept.
        if (NewFilesUntilKept* group = NewFilesUntilKept::current(); group && isNew)
            group->add(folder, target.constData(), m_stagedDevice, m_stagedInode);
        DropStagingFile(std::exchange(m_stagingSlot, -1));
    }
    m_temporary.clear();

    // The new name is durable only once the folder itself is on disk.
    ::fsync(folder);
}

// A device or a pipe takes the bytes where it is; renaming a file over it would put a
// regular file in its place. A descriptor of the process's own is written where it stands,
// after what the process printed before, and stays open.
void StagedFile::writeInPlace()
{
    const QByteArray bytes = std::exchange(m_inPlaceBytes, {});
    if (m_target.reached().openDescriptor >= 0)
        std::fflush(nullptr);
    if (int e = attempt(SaveStep::Write, [&] { return writeAll(m_target.descriptor(), bytes); }))
        throw SaveError(path(), describe(e));
    if (int e = m_target.close())
        throw SaveError(path(), describe(e));
}

void SaveFile(const QString& path, QByteArrayView bytes, const SaveOptions& options)
{
    StagedFile(path, bytes, options).publish();
}

void SaveFile(OutputFile target, QByteArrayView bytes, const SaveOptions& options)
{
    StagedFile(std::move(target), bytes, options).publish();
}

void InjectSaveFault(std::optional<SaveStep> step, int error)
{
    g_faultError.store(error);
    g_faultStep.store(step && error ? int(*step) : -1);
}

} // namespace tarok::io
