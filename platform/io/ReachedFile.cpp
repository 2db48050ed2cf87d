#include "platform/io/ReachedFile.h"
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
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

QByteArray realFolder(const QByteArray& folder, const QString& name)
{
    const QByteArray real = realPath(folder);
    if (real.isEmpty()) {
        const int error = errno;
        throw SaveError(name, error == ENOENT ? QStringLiteral("no folder ") + QFile::decodeName(firstMissing(folder))
                                              : error == ENOTDIR ? QFile::decodeName(folder) + QStringLiteral(" is no folder")
                                                                 : describe(error));
    }
    struct stat st;
    if (::stat(real.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw SaveError(name, QFile::decodeName(folder) + QStringLiteral(" is no folder"));
    return real;
}

// A descriptor of the process open for writing on this file, or -1. The process's own
// descriptors are listed in /proc where there is one; else the three standard ones.
int openDescriptorOf(dev_t device, ino_t inode)
{
    const auto same = [&](int fd) {
        struct stat st;
        const int flags = ::fcntl(fd, F_GETFL);
        return flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fstat(fd, &st) == 0 && st.st_dev == device
            && st.st_ino == inode;
    };
    DIR* listing = ::opendir("/proc/self/fd");
    if (!listing) {
        for (int fd = 0; fd <= 2; ++fd)
            if (same(fd))
                return fd;
        return -1;
    }
    int found = -1;
    while (const dirent* entry = ::readdir(listing)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end || fd == ::dirfd(listing))
            continue;
        if (same(int(fd)) && (found < 0 || fd < found))
            found = int(fd);
    }
    ::closedir(listing);
    return found;
}

void fill(ReachedFile& file, const struct stat& st)
{
    file.exists = true;
    file.mode = st.st_mode;
    file.device = st.st_dev;
    file.inode = st.st_ino;
    if (!S_ISDIR(st.st_mode))
        file.openDescriptor = openDescriptorOf(st.st_dev, st.st_ino);
}

} // namespace

ReachedFile reachedFile(const QString& name)
{
    if (name.isEmpty())
        throw SaveError(name, QStringLiteral("no file name"));
    const QByteArray given = QFile::encodeName(name);
    ReachedFile file;
    struct stat st;
    // What is no regular file is taken where the system finds it: /dev/stdout may lead to a
    // pipe, whose "link" names no path.
    if (::stat(given.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        fill(file, st);
        file.path = realPath(given);
        if (file.path.isEmpty())
            file.path = given;
        return file;
    }
    QByteArray folderPart, last;
    std::tie(folderPart, last) = splitLast(given);
    QByteArray folder = realFolder(folderPart, name);
    for (int links = 0;; ++links) {
        const QByteArray path = joined(folder, last);
        struct stat own;
        if (::lstat(path.constData(), &own) != 0) {
            if (errno != ENOENT)
                throw SaveError(name, describe(errno));
            file.path = path;
            file.folder = folder;
            return file;
        }
        if (!S_ISLNK(own.st_mode)) {
            if (::stat(path.constData(), &st) != 0)
                throw SaveError(name, describe(errno));
            fill(file, st);
            file.path = S_ISDIR(st.st_mode) ? realPath(path) : path;
            file.folder = folder;
            return file;
        }
        if (links == kMaxLinks)
            throw SaveError(name, describe(ELOOP));
        QByteArray target(qsizetype(own.st_size > 0 ? own.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0)
            throw SaveError(name, describe(errno));
        target.truncate(qsizetype(n));
        if (!target.startsWith('/'))
            target = joined(folder, target);
        std::tie(folderPart, last) = splitLast(target);
        folder = realFolder(folderPart, name);
    }
}

QString realFolderPath(const QString& folder)
{
    const QByteArray real = realPath(QFile::encodeName(folder));
    struct stat st;
    return !real.isEmpty() && ::stat(real.constData(), &st) == 0 && S_ISDIR(st.st_mode) ? QFile::decodeName(real) : QString();
}

} // namespace tarok::io
