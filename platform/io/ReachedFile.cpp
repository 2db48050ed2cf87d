#include "platform/io/ReachedFile.h"
#include "platform/io/OwnDescriptors.h"
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <tuple>
#include <utility>

namespace tarok::io {

namespace {

// As many as the system follows before it says ELOOP.
constexpr int kMaxLinks = 40;

QString describe(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// "a/b" is b in a, "b" is b in ".", "/b" is b in "/"; "a/" is a itself.
std::pair<QByteArray, QByteArray> splitLast(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    if (slash < 0)
        return {QByteArrayLiteral("."), name};
    QByteArray last = name.mid(slash + 1);
    return {slash == 0 ? QByteArrayLiteral("/") : name.left(slash), last.isEmpty() ? QByteArrayLiteral(".") : last};
}

QByteArray joined(const QByteArray& folder, const QByteArray& last)
{
    return folder.endsWith('/') ? folder + last : folder + '/' + last;
}

QByteArray realPath(const QByteArray& name)
{
    char resolved[PATH_MAX];
    return ::realpath(name.constData(), resolved) ? QByteArray(resolved) : QByteArray();
}

// The first part of a folder's name that reaches nothing: "nosuch" of "nosuch/../db", the
// folder the user has to make.
QByteArray firstMissing(const QByteArray& folder)
{
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = folder.left(slash);
        struct stat st;
        if (::stat(part.constData(), &st) != 0)
            return part;
    }
    return folder;
}

QByteArray realFolder(const QByteArray& folder, const QString& name, struct stat& st)
{
    const QByteArray real = realPath(folder);
    if (real.isEmpty()) {
        const int error = errno;
        throw SaveError(name, error == ENOENT ? QStringLiteral("no folder ") + QFile::decodeName(firstMissing(folder))
                                              : error == ENOTDIR ? QFile::decodeName(folder) + QStringLiteral(" is no folder")
                                                                 : describe(error));
    }
    if (::stat(real.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw SaveError(name, QFile::decodeName(folder) + QStringLiteral(" is no folder"));
    return real;
}

void fill(ReachedFile& file, const struct stat& st)
{
    file.exists = true;
    file.mode = st.st_mode;
    file.group = st.st_gid;
    file.device = st.st_dev;
    file.inode = st.st_ino;
    if (!S_ISDIR(st.st_mode))
        file.openDescriptor = ownDescriptorWritingTo(st.st_dev, st.st_ino);
}

bool isNumber(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process's own descriptor folder as the system shows it: /proc/PID/fd, which /dev/fd,
// /proc/self/fd and /proc/thread-self/fd (/proc/PID/task/TID/fd) all lead to.
bool isOwnDescriptorFolder(const QByteArray& folder)
{
    const QByteArray own = QByteArrayLiteral("/proc/") + QByteArray::number(qint64(::getpid())) + '/';
    if (!folder.startsWith(own))
        return false;
    const QList<QByteArray> parts = folder.mid(own.size()).split('/');
    return (parts.size() == 1 && parts[0] == "fd") || (parts.size() == 3 && parts[0] == "task" && isNumber(parts[1]) && parts[2] == "fd");
}

QByteArray linkText(const QByteArray& path, qsizetype size)
{
    QByteArray target(size + 1, '\0');
    const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
    target.truncate(n < 0 ? 0 : qsizetype(n));
    return target;
}

// A name in the process's own descriptor folder is a descriptor, taken as it is open now: only
// one the process was started with may be written, through itself. Followed as a link, a name
// of a descriptor opened since (a database's handle) would write into that file.
ReachedFile descriptorFile(const QString& name, const QByteArray& path, const QByteArray& last)
{
    bool number = isNumber(last);
    const int fd = number ? last.toInt(&number) : -1;
    if (!number || !isOwnDescriptor(fd))
        throw SaveError(name, QStringLiteral("no such open file"));
    const int flags = ::fcntl(fd, F_GETFL);
    struct stat st;
    if (flags < 0 || ::fstat(fd, &st) != 0)
        throw SaveError(name, describe(errno));
    if ((flags & O_ACCMODE) == O_RDONLY || (flags & O_PATH))
        throw SaveError(name, QStringLiteral("not open for writing"));
    ReachedFile file;
    fill(file, st);
    file.openDescriptor = fd;
    // The file's own path, where it still has one, so that it is told apart from the inputs and
    // kept out of the database's folder as any name of it is.
    const QByteArray target = linkText(path, PATH_MAX);
    struct stat there;
    const bool named = target.startsWith('/') && ::stat(target.constData(), &there) == 0 && there.st_dev == st.st_dev
        && there.st_ino == st.st_ino;
    file.path = named ? target : path;
    return file;
}

} // namespace

ReachedFile reachedFile(const QString& name)
{
    if (name.isEmpty())
        throw SaveError(name, QStringLiteral("no file name"));
    QByteArray folderPart, last;
    std::tie(folderPart, last) = splitLast(QFile::encodeName(name));
    struct stat folderStat;
    QByteArray folder = realFolder(folderPart, name, folderStat);
    ReachedFile file;
    for (int links = 0;; ++links) {
        const QByteArray path = joined(folder, last);
        const auto inFolder = [&] {
            file.path = path;
            file.folder = folder;
            file.leaf = last;
            file.folderDevice = folderStat.st_dev;
            file.folderInode = folderStat.st_ino;
        };
        if (isOwnDescriptorFolder(folder))
            return descriptorFile(name, path, last);
        struct stat own, st;
        if (::lstat(path.constData(), &own) != 0) {
            if (errno != ENOENT)
                throw SaveError(name, describe(errno));
            inFolder();
            return file;
        }
        if (!S_ISLNK(own.st_mode)) {
            if (::stat(path.constData(), &st) != 0)
                throw SaveError(name, describe(errno));
            fill(file, st);
            inFolder();
            if (S_ISDIR(st.st_mode))
                file.path = realPath(path);
            return file;
        }
        if (links == kMaxLinks)
            throw SaveError(name, describe(ELOOP));
        QByteArray target = linkText(path, own.st_size > 0 ? qsizetype(own.st_size) : PATH_MAX);
        if (target.isEmpty())
            throw SaveError(name, describe(errno));
        // Another process's descriptor of a pipe or a socket ("pipe:[123]") names no path: it
        // is taken where the system finds it.
        if (!target.startsWith('/') && folder.startsWith("/proc/")) {
            if (::stat(path.constData(), &st) != 0)
                throw SaveError(name, describe(errno));
            fill(file, st);
            file.path = path;
            return file;
        }
        if (!target.startsWith('/'))
            target = joined(folder, target);
        std::tie(folderPart, last) = splitLast(target);
        folder = realFolder(folderPart, name, folderStat);
    }
}

std::optional<FileId> fileReadBy(const QString& name)
{
    struct stat st;
    if (name.isEmpty() || ::stat(QFile::encodeName(name).constData(), &st) != 0)
        return std::nullopt;
    return FileId{st.st_dev, st.st_ino};
}

QString realFolderPath(const QString& folder)
{
    const QByteArray real = realPath(QFile::encodeName(folder));
    struct stat st;
    return !real.isEmpty() && ::stat(real.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? QFile::decodeName(real) : QString();
}

QString missingFolderOf(const QString& name)
{
    QByteArray encoded = QFile::encodeName(name);
    while (encoded.size() > 1 && encoded.endsWith('/'))
        encoded.chop(1);
    const QByteArray folder = splitLast(encoded).first;
    if (!realPath(folder).isEmpty() || errno != ENOENT)
        return {};
    return QFile::decodeName(firstMissing(folder));
}

bool isInsideFolder(int folder, dev_t device, ino_t inode)
{
    int at = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    bool inside = false;
    for (struct stat st, parent; at >= 0 && ::fstat(at, &st) == 0;) {
        if (st.st_dev == device && st.st_ino == inode) {
            inside = true;
            break;
        }
        const int up = ::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(at);
        at = up;
        // The root is its own parent.
        if (at < 0 || (::fstat(at, &parent) == 0 && parent.st_dev == st.st_dev && parent.st_ino == st.st_ino))
            break;
    }
    if (at >= 0)
        ::close(at);
    return inside;
}

} // namespace tarok::io
