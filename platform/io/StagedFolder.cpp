#include "platform/io/StagedFolder.h"
#include "platform/io/ReachedFile.h"
#include "platform/io/StagedFolderRemoval.h"
#include "platform/io/StagingFiles.h"
#include <QFile>
#include <QList>
#include <QtEndian>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

// The record a staging folder keeps: its first line, then a line "DEVICE INODE SIZE SECONDS
// NANOSECONDS NAME" for each file it moves (the last three its size and the time it was last
// written, which a move keeps: a file made later in place of one removed may get its inode),
// written before the move.
constexpr char kRecordName[] = "record";
constexpr char kRecordHeader[] = "tarok staged files 1\n";
constexpr qint64 kRecordMost = 64 * 1024;

struct Recorded {
    QByteArray name;
    dev_t device;
    ino_t inode;
    off_t size;
    qint64 seconds;
    long nanoseconds;

    static Recorded of(const QByteArray& name, const struct stat& st)
    {
        return {name, st.st_dev, st.st_ino, st.st_size, qint64(st.st_mtim.tv_sec), long(st.st_mtim.tv_nsec)};
    }
    bool operator==(const Recorded&) const = default;
    QByteArray line() const
    {
        return QByteArray::number(qulonglong(device)) + ' ' + QByteArray::number(qulonglong(inode)) + ' '
            + QByteArray::number(qlonglong(size)) + ' ' + QByteArray::number(seconds) + ' '
            + QByteArray::number(qlonglong(nanoseconds)) + ' ' + name + '\n';
    }
};

enum class Record { Whole, Begun, Foreign };

// What the record in the staging folder open on STAGING says: Whole (with the files it lists,
// each one of FILES), Begun where a kill came before its first line was whole (or none is
// there), Foreign where it is none of a StagedFolder's.
Record readRecord(int staging, const std::vector<QByteArray>& files, std::vector<Recorded>& listed)
{
    const int fd = ::openat(staging, kRecordName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT ? Record::Begun : Record::Foreign;
    const auto closeRecord = qScopeGuard([fd] { ::close(fd); });
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_nlink != 1
        || st.st_size > kRecordMost)
        return Record::Foreign;
    QByteArray text(qsizetype(st.st_size), '\0');
    qsizetype size = 0;
    while (size < text.size()) {
        const ssize_t n = ::read(fd, text.data() + size, size_t(text.size() - size));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Record::Foreign;
        size += n;
    }
    const QByteArray header(kRecordHeader);
    if (!text.startsWith(header))
        return header.startsWith(text) ? Record::Begun : Record::Foreign;
    // A line not ended is one a power cut broke: the move it came before was not made durable.
    const QList<QByteArray> lines = text.mid(header.size()).split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        bool read[5] = {};
        const qulonglong device = fields.value(0).toULongLong(&read[0]);
        const qulonglong inode = fields.value(1).toULongLong(&read[1]);
        const qlonglong size = fields.value(2).toLongLong(&read[2]);
        const qlonglong seconds = fields.value(3).toLongLong(&read[3]);
        const qlonglong nanoseconds = fields.value(4).toLongLong(&read[4]);
        if (fields.size() != 6 || std::find(std::begin(read), std::end(read), false) != std::end(read)
            || std::find(files.begin(), files.end(), fields[5]) == files.end())
            return Record::Foreign;
        listed.push_back({fields[5], dev_t(device), ino_t(inode), off_t(size), seconds, long(nanoseconds)});
    }
    return Record::Whole;
}

// The super-journal SQLite keeps beside a database while it commits a transaction over several
// attached ones: "NAME-mj", six hexadecimal digits, a 9 and two more.
bool isSuperJournalOf(const QByteArray& name, const QByteArray& file)
{
    const QByteArray prefix = file + "-mj";
    if (name.size() != prefix.size() + 9 || !name.startsWith(prefix))
        return false;
    const QByteArray tail = name.mid(prefix.size());
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    return tail[6] == '9' && std::all_of(tail.begin(), tail.end(), isHex);
}

// A name a StagedFolder makes in its staging folder: its record, one of FILES, or a file SQLite
// keeps beside one while it writes it. Nothing else: "NAME-copy" is a user's.
bool isStagedName(const QByteArray& name, const std::vector<QByteArray>& files)
{
    if (name == kRecordName)
        return true;
    for (const QByteArray& file : files) {
        for (const char* beside : {"", "-journal", "-wal", "-shm"})
            if (name == file + beside)
                return true;
        if (isSuperJournalOf(name, file))
            return true;
    }
    return false;
}

bool hasAccessAcl(int fd)
{
    return ::fgetxattr(fd, "system.posix_acl_access", nullptr, 0) >= 0;
}

// What a folder holds, told apart: the staging folders a kill left (open, to be locked), the
// files their records say were moved in beside them, and the rest.
struct Entries {
    struct Staging {
        QByteArray name;
        int fd; // -1 where its user may not read it
        dev_t device;
        ino_t inode;
        std::vector<StagedEntry> holds; // its record last
    };
    std::vector<Staging> stagings;
    std::vector<Recorded> moved;
    std::vector<QByteArray> strangers;

    Entries() = default;
    Entries(Entries&&) = default;
    Entries& operator=(Entries&&) = default;
    ~Entries()
    {
        for (const Staging& s : stagings)
            if (s.fd >= 0)
                ::close(s.fd);
    }
};

// A staging folder a kill left is this user's, 0700 without an ACL, and holds its record and
// what it made only. A kill before its rights were set or its record begun leaves it empty,
// with the rights the umask or a default ACL gave it: it then vouches for nothing beside it,
// and removing it loses nothing. Any other folder of such a name is a stranger's. Sets what it
// holds (its record last), and adds the files its record lists to VOUCHED.
bool isLeftStaging(int fd, const struct stat& st, const std::vector<QByteArray>& files, std::vector<StagedEntry>& held,
                   std::vector<Recorded>& vouched)
{
    if (st.st_uid != ::geteuid())
        return false;
    std::vector<QByteArray> holds;
    try {
        holds = namesIn(fd);
    } catch (int) {
        return false;
    }
    if (holds.empty())
        return true;
    if ((st.st_mode & 0777) != 0700 || hasAccessAcl(fd))
        return false;
    for (const QByteArray& name : holds) {
        struct stat inside;
        if (!isStagedName(name, files) || ::fstatat(fd, name.constData(), &inside, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(inside.st_mode) || inside.st_uid != ::geteuid())
            return false;
        held.push_back({name, inside.st_dev, inside.st_ino});
    }
    // A kill while they go leaves what is still told for a kill's.
    std::stable_partition(held.begin(), held.end(), [](const StagedEntry& e) { return e.name != kRecordName; });
    std::vector<Recorded> listed;
    switch (readRecord(fd, files, listed)) {
    case Record::Foreign:
        return false;
    case Record::Begun:
        if (!(holds.empty() || (holds.size() == 1 && holds.front() == kRecordName)))
            return false;
        break;
    case Record::Whole:
        vouched.insert(vouched.end(), listed.begin(), listed.end());
        break;
    }
    return true;
}

Entries entriesOf(int folder, const std::vector<QByteArray>& files)
{
    const std::vector<QByteArray> names = namesIn(folder);
    Entries entries;
    std::vector<Recorded> vouched;
    std::vector<std::pair<QByteArray, struct stat>> ofTheFiles;
    const auto movedFirst = files.empty() ? files.end() : files.end() - 1; // never the last
    for (const QByteArray& name : names) {
        struct stat st;
        const bool known = ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (known && S_ISDIR(st.st_mode) && isStagingName(name.constData())) {
            const int fd = openFolder(folder, name.constData(), st.st_dev, st.st_ino, O_NOFOLLOW);
            std::vector<StagedEntry> holds;
            if (fd >= 0 && isLeftStaging(fd, st, files, holds, vouched)) {
                entries.stagings.push_back({name, fd, st.st_dev, st.st_ino, std::move(holds)});
                continue;
            }
            // One its user may not read holds nothing a kill left (those have their rights set
            // first): one that is empty goes, and is told so only by its removal (see
            // takeOverLeftovers).
            if (fd < 0 && errno == EACCES && st.st_uid == ::geteuid()) {
                entries.stagings.push_back({name, -1, st.st_dev, st.st_ino, {}});
                continue;
            }
            if (fd >= 0)
                ::close(fd);
            entries.strangers.push_back(name);
        } else if (known && S_ISREG(st.st_mode) && std::find(files.begin(), movedFirst, name) != movedFirst) {
            ofTheFiles.emplace_back(name, st);
        } else {
            entries.strangers.push_back(name);
        }
    }
    // A file of the database is a kill's only where a record says it moved that very file in.
    for (const auto& [name, st] : ofTheFiles) {
        const Recorded there = Recorded::of(name, st);
        const bool recorded = std::find(vouched.begin(), vouched.end(), there) != vouched.end();
        if (recorded && st.st_uid == ::geteuid())
            entries.moved.push_back(there);
        else
            entries.strangers.push_back(name);
    }
    std::sort(entries.strangers.begin(), entries.strangers.end());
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

// The access ACL a file made with MODE gets in a folder whose default ACL is DEFAULT_ACL (as the
// system stores it: a version, then tag, rights and id of each entry), as the system gives it
// on creation: the owner's, the mask's (the owning group's where there is no mask) and the
// others' rights cut to MODE's.
QByteArray createdAcl(QByteArray acl, mode_t mode)
{
    constexpr qsizetype header = 4, entry = 8;
    constexpr quint16 userObj = 0x01, groupObj = 0x04, mask = 0x10, other = 0x20;
    bool hasMask = false;
    for (qsizetype at = header; at + entry <= acl.size(); at += entry)
        hasMask = hasMask || qFromLittleEndian<quint16>(acl.constData() + at) == mask;
    for (qsizetype at = header; at + entry <= acl.size(); at += entry) {
        const quint16 tag = qFromLittleEndian<quint16>(acl.constData() + at);
        quint16 rights = qFromLittleEndian<quint16>(acl.constData() + at + 2);
        if (tag == userObj)
            rights &= (mode >> 6) & 7;
        else if (tag == other)
            rights &= mode & 7;
        else if (tag == (hasMask ? mask : groupObj))
            rights &= (mode >> 3) & 7;
        qToLittleEndian<quint16>(rights, acl.data() + at + 2);
    }
    return acl;
}

// The rights the staged files are made with, as SQLite makes its own.
constexpr mode_t kFileMode = 0644;

// Two names a file system that does not tell upper from lower case takes for one.
bool foldTogether(const QByteArray& a, const QByteArray& b)
{
    return a != b && a.compare(b, Qt::CaseInsensitive) == 0;
}

SaveError foldedNames(const QString& target, const QByteArray& first, const QByteArray& second)
{
    return SaveError(target, QStringLiteral("the file system does not tell %1 from %2")
                                 .arg(QFile::decodeName(first), QFile::decodeName(second)));
}

// A staging folder kept with what it holds, named as TARGET's: what it holds by its path from
// TARGET, so that `ls -A` finds it.
[[noreturn]] void throwKept(const QString& target, const QByteArray& staging, const StagingKept& kept)
{
    const QString inside = QFile::decodeName(staging + '/' + kept.entry);
    switch (kept.reason) {
    case StagingKept::Holds:
        throw SaveError(target, QStringLiteral("it holds %1").arg(inside));
    case StagingKept::HeldOpen:
        throw StagedFolder::HeldOpen(target, QStringLiteral("a file of its staging folder is held open: %1").arg(inside));
    case StagingKept::Replaced:
        throw SaveError(target, QStringLiteral("%1 is no longer its staging folder: another folder is mounted on it "
                                               "or put in its place")
                                    .arg(QFile::decodeName(staging)));
    case StagingKept::Failed:
        break;
    }
    throw SaveError(target, describe(kept.error));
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
            throw TargetNotMade(target, reasonOf(errno));
        m_targetPath = reached.path;
        {
            // Made and registered as one step: a signal removes it with what is staged in it.
            const StagingSignalsHeld held;
            if (::mkdirat(m_madeIn, reached.leaf.constData(), 0777) != 0) {
                const int error = errno;
                ::close(std::exchange(m_madeIn, -1));
                throw TargetNotMade(target, describe(error));
            }
            m_madeName = reached.leaf;
            m_madeSlot = RegisterMadeFolder(m_madeIn, m_madeName.constData());
        }
        m_folder = ::openat(m_madeIn, m_madeName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (m_folder < 0)
            throw TargetNotMade(target, describe(errno));
    }
    // Refused before anything is made in it.
    if (::faccessat(m_folder, ".", W_OK | X_OK, 0) != 0)
        throw SaveError(target, describe(errno));
    takeOverLeftovers();
    // A FAT folds case and cannot set rights: the first is what is wrong with it for FILES.
    bool folds = false, rightsRefused = false;
    const int error = MakeStagingFolder(m_folder, kStagingBase, 0700, m_stagingName, m_slot, &folds, &rightsRefused);
    if (folds)
        for (auto first = m_files.begin(); first != m_files.end(); ++first)
            for (auto second = first + 1; second != m_files.end(); ++second)
                if (foldTogether(*first, *second))
                    throw foldedNames(target, *first, *second);
    if (error && rightsRefused)
        throw SaveError(target, QStringLiteral("the file system cannot set a folder's rights: %1").arg(describe(error)));
    if (error)
        throw SaveError(target, describe(error));
    m_staging = ::openat(m_folder, m_stagingName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_staging < 0 || lockedByAnother(m_staging))
        throw SaveError(target, describe(m_staging < 0 ? errno : EWOULDBLOCK));
    struct stat staging;
    if (::fstat(m_staging, &staging) != 0)
        throw SaveError(target, describe(errno));
    if (staging.st_uid != ::geteuid() || (staging.st_mode & 0777) != 0700)
        throw SaveError(target, QStringLiteral("its staging folder changed while it was made"));
    startRecord();
    // The rights TARGET gives new files, applied to each as it is moved there.
    for (ssize_t size = ::fgetxattr(m_folder, "system.posix_acl_default", nullptr, 0); size > 0;) {
        m_defaultAcl.resize(size);
        const ssize_t read = ::fgetxattr(m_folder, "system.posix_acl_default", m_defaultAcl.data(), size_t(size));
        if (read >= 0 && read <= size) {
            m_defaultAcl.resize(read);
            break;
        }
        if (errno != ERANGE)
            throw SaveError(target, describe(errno));
        size = ::fgetxattr(m_folder, "system.posix_acl_default", nullptr, 0);
    }
    fail.dismiss();
}

// The whole takeover is decided before anything goes: a stranger, or a staging folder another
// StagedFolder works in, leaves TARGET as it was. A kill's staging folders go after the files
// they moved in, their records last, so that a kill meanwhile leaves what is still told for a
// kill's.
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
    for (const Entries::Staging& staging : entries.stagings)
        if (staging.fd >= 0 && lockedByAnother(staging.fd))
            throw SaveError(m_target, QStringLiteral("another program is writing in it"));
    // A staging folder its user may not read is a kill's only where it is empty: removed first,
    // so that one that holds anything is refused with nothing else gone.
    for (const Entries::Staging& staging : entries.stagings)
        if (staging.fd < 0 && ::unlinkat(m_folder, staging.name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            throw SaveError(m_target, errno == ENOTEMPTY || errno == EEXIST
                                          ? QStringLiteral("it holds %1").arg(QFile::decodeName(staging.name))
                                          : describe(errno));
    const auto isStillMoved = [this](const Recorded& moved) {
        struct stat st;
        return ::fstatat(m_folder, moved.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
            && Recorded::of(moved.name, st) == moved;
    };
    for (const Recorded& moved : entries.moved)
        if (isStillMoved(moved) && ::unlinkat(m_folder, moved.name.constData(), 0) != 0
            && errno != ENOENT)
            throw SaveError(m_target, describe(errno));
    for (const Entries::Staging& staging : entries.stagings) {
        if (staging.fd < 0)
            continue;
        const std::optional<StagingKept> kept = removeStagedFolder(m_folder, staging.name, staging.fd, staging.holds);
        if (kept && !(kept->reason == StagingKept::Failed && kept->error == ENOENT))
            throwKept(m_target, staging.name, *kept);
    }
}

// The record is begun as the staging folder is made, so that what a kill leaves is told for
// this one's. It is open only while it is written, under held signals: a file system that keeps
// a removed open file (FUSE, NFS) could not remove a folder holding it.
void StagedFolder::startRecord()
{
    const StagingSignalsHeld held;
    struct stat made;
    appendToRecord(O_CREAT | O_EXCL, kRecordHeader, &made);
    m_record = {kRecordName, made.st_dev, made.st_ino};
}

// Writes TEXT at the record's end, and on disk before it returns; MADE gets the file written.
void StagedFolder::appendToRecord(int flags, const QByteArray& text, struct stat* made) const
{
    const int fd = ::openat(m_staging, kRecordName, O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | flags, 0600);
    if (fd < 0)
        throw SaveError(m_target, describe(errno));
    errno = 0;
    const bool written = (!made || ::fstat(fd, made) == 0)
        && ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fdatasync(fd) == 0;
    const int error = errno ? errno : EIO;
    if (::close(fd) != 0 && written)
        throw SaveError(m_target, describe(errno));
    if (!written)
        throw SaveError(m_target, describe(error));
}

// A file system that takes two of the names for one (a FAT, a case-blind volume) would put one
// file in place of two: refused before anything is moved. Where the first of two is not made
// yet, it is made a moment to see whether the second name finds it.
void StagedFolder::refuseFoldedNames()
{
    if (std::exchange(m_namesTold, true))
        return;
    const auto folded = [this](const QByteArray& first, const QByteArray& second) {
        return foldedNames(m_target, first, second);
    };
    for (auto first = m_files.begin(); first != m_files.end(); ++first)
        for (auto second = first + 1; second != m_files.end(); ++second) {
            if (!foldTogether(*first, *second))
                continue;
            struct stat one;
            if (::fstatat(m_staging, first->constData(), &one, AT_SYMLINK_NOFOLLOW) == 0) {
                if (ReachesFile(m_staging, second->constData(), one))
                    throw folded(*first, *second);
                continue;
            }
            const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
            const int made = ::openat(m_staging, first->constData(), flags, 0600);
            if (made < 0 || ::fstat(made, &one) != 0) {
                const int error = errno;
                if (made >= 0)
                    ::close(made);
                throw SaveError(m_target, describe(error));
            }
            ::close(made);
            const auto removeFirst = qScopeGuard([&] { ::unlinkat(m_staging, first->constData(), 0); });
            const int probe = ::openat(m_staging, second->constData(), flags, 0600);
            if (probe >= 0) {
                ::close(probe);
                ::unlinkat(m_staging, second->constData(), 0);
                continue;
            }
            const int error = errno;
            if (error == EEXIST && ReachesFile(m_staging, second->constData(), one))
                throw folded(*first, *second);
            throw SaveError(m_target, describe(error));
        }
}

void StagedFolder::makeFiles(const std::vector<QByteArray>& names)
{
    refuseFoldedNames();
    for (const QByteArray& name : names) {
        const int fd = ::openat(m_staging, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            const int error = errno;
            if (fd >= 0)
                ::close(fd);
            throw SaveError(m_target, describe(error));
        }
        ::close(fd);
        m_made.push_back({name, st.st_dev, st.st_ino});
    }
}

StagedFolder::~StagedFolder()
{
    dropUnpublished();
}

void StagedFolder::dropUnpublished() noexcept
{
    if (!m_published) {
        const StagingSignalsHeld held;
        if (!m_stagingName.isEmpty() && !m_stagingKept)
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
    refuseFoldedNames();
    for (const QByteArray& name : m_files)
        if (!syncFile(m_staging, name.constData()))
            throw SaveError(m_target, describe(errno));
    ::fsync(m_staging);
    {
        // Put in place as one step: a signal meanwhile is taken once the whole is there.
        const StagingSignalsHeld held;
        moveFilesIn(m_staging);
        DropStagingFile(std::exchange(m_slot, -1));
        DropStagingFile(std::exchange(m_madeSlot, -1));
        m_published = true;
    }
    // The new names are durable once the folders holding them are on disk.
    ::fsync(m_folder);
    if (m_madeIn >= 0)
        ::fsync(m_madeIn);
}

// A staged file is moved only where it is one of this process's own: a file of this user's with
// one link, and the very file makeFiles made where it made it.
void StagedFolder::checkOwnFile(int fd, const QByteArray& name) const
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        throw SaveError(m_target, describe(errno));
    bool own = S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
    for (const StagedEntry& made : m_made)
        if (made.name == name)
            own = own && made.device == st.st_dev && made.inode == st.st_ino;
    if (!own)
        throw SaveError(m_target, QStringLiteral("%1 in its staging folder is not its own").arg(QFile::decodeName(name)));
}

// The staging folder has no ACL: a file takes what TARGET's default ACL gives a new file as it is
// moved there. Without one, the umask gave it its rights already.
void StagedFolder::giveFinalRights(int fd, const QByteArray& name) const
{
    if (m_defaultAcl.isEmpty())
        return;
    const QByteArray acl = createdAcl(m_defaultAcl, kFileMode);
    if (::fsetxattr(fd, "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0)
        throw SaveError(m_target, QStringLiteral("%1: %2").arg(QFile::decodeName(name), describe(errno)));
}

// Written before the move, and on disk before it: a kill after it finds the file it moved
// listed.
void StagedFolder::record(const QByteArray& name, const struct stat& st)
{
    appendToRecord(0, Recorded::of(name, st).line());
}

// Moves the files into TARGET in their order, never over a name taken there, then removes the
// staging folder: what was moved goes again where one is, or where the staging folder is kept
// (the files are there whole with no staging folder beside them, or not at all).
void StagedFolder::moveFilesIn(int staging)
{
    std::vector<StagedEntry> moved;
    const auto takeBack = [&] {
        // Only the files moved here go: one that took such a name since is another's. The last
        // moved goes first: no command takes the rest for a database meanwhile.
        for (auto m = moved.rbegin(); m != moved.rend(); ++m) {
            struct stat there;
            if (::fstatat(m_folder, m->name.constData(), &there, AT_SYMLINK_NOFOLLOW) == 0
                && there.st_dev == m->device && there.st_ino == m->inode)
                ::unlinkat(m_folder, m->name.constData(), 0);
        }
    };
    for (const QByteArray& name : m_files) {
        struct stat st;
        try {
            const int fd = ::openat(staging, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0)
                throw SaveError(m_target, describe(errno));
            const auto closeFile = qScopeGuard([fd] { ::close(fd); });
            checkOwnFile(fd, name);
            giveFinalRights(fd, name);
            if (::fstat(fd, &st) != 0)
                throw SaveError(m_target, describe(errno));
            record(name, st);
        } catch (...) {
            takeBack();
            throw;
        }
        if (renameNoReplace(staging, name.constData(), m_folder, name.constData()) != 0) {
            const int error = errno;
            takeBack();
            throw SaveError(m_target, describe(error));
        }
        moved.push_back({name, st.st_dev, st.st_ino});
    }
    // Only what it made there goes, its record, through the folder it holds open: anything else
    // there, or another folder on its name, keeps it whole, and nothing is put in place. Kept, it
    // is no longer one a signal or the drop removes.
    if (const std::optional<StagingKept> kept = removeStagedFolder(m_folder, m_stagingName, staging, {m_record})) {
        takeBack();
        DropStagingFile(std::exchange(m_slot, -1));
        m_stagingKept = true;
        throwKept(m_target, m_stagingName, *kept);
    }
}

} // namespace tarok::io
