#include "platform/io/StagingFiles.h"
#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <QRandomGenerator>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace tarok::io {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

enum SlotState : int { Free, Writing, Live };
enum SlotKind : int { StagedFile, StagedFolder, MadeFolder };
static_assert(std::atomic<int>::is_always_lock_free, "the signal thread reads the slots' states");

struct Slot {
    std::atomic<int> state{Free};
    int kind;
    int folder;
    char name[PATH_MAX];
};

// As many saves as one command stages at once, and more.
constexpr int kSlots = 64;
Slot g_slots[kSlots];

// The holds standing, and whether a signal waits for them to end. Plain POSIX objects: they
// are never destroyed, so a signal taken while the process exits finds them whole.
pthread_mutex_t g_holdLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_holdsChanged = PTHREAD_COND_INITIALIZER;
int g_holds = 0;
bool g_ending = false;
thread_local int t_holdDepth = 0;

sigset_t g_taken; // the signals the signal thread takes

int registerSlot(SlotKind kind, int folder, const char* name) noexcept
{
    const size_t length = std::strlen(name);
    if (length >= PATH_MAX)
        return -1;
    for (int i = 0; i < kSlots; ++i) {
        int expected = Free;
        if (g_slots[i].state.compare_exchange_strong(expected, Writing)) {
            g_slots[i].kind = kind;
            g_slots[i].folder = folder;
            std::memcpy(g_slots[i].name, name, length + 1);
            g_slots[i].state.store(Live);
            return i;
        }
    }
    return -1;
}

// The taken signal that waits in SET (a mask of signal bits as the system shows them), or 0.
int takenAmong(unsigned long long set) noexcept
{
    for (int s : kSignals)
        if (sigismember(&g_taken, s) == 1 && (set >> (s - 1) & 1))
            return s;
    return 0;
}

// The pending mask of the thread whose status file is open on FD ("SigPnd:" of
// /proc/self/task/TID/status): the signals sent to that thread alone, which only it could take.
unsigned long long threadPendingOf(int fd) noexcept
{
    char text[4096];
    ssize_t size = 0;
    for (ssize_t n; size < ssize_t(sizeof text - 1) && (n = ::read(fd, text + size, sizeof text - 1 - size)) != 0;) {
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return 0;
        }
        size += n;
    }
    text[size] = '\0';
    const char* line = std::strstr(text, "\nSigPnd:");
    return line ? std::strtoull(line + 8, nullptr, 16) : 0;
}

// A taken signal sent to one thread of the process (tgkill) and pending there: every thread
// blocks them, so none would ever take it, and it must end the command as one sent to the
// process does. 0 where none waits, or where the system shows no thread's pending signals.
int signalPendingOnAThread() noexcept
{
    const int tasks = ::open("/proc/self/task", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (tasks < 0)
        return 0;
    DIR* entries = ::fdopendir(tasks);
    if (!entries) {
        ::close(tasks);
        return 0;
    }
    int found = 0;
    while (!found)
        if (const dirent* entry = ::readdir(entries)) {
            if (entry->d_name[0] == '.')
                continue;
            char status[NAME_MAX + 16];
            std::strcpy(status, entry->d_name);
            std::strcat(status, "/status");
            const int fd = ::openat(tasks, status, O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                continue; // a thread that ended meanwhile
            found = takenAmong(threadPendingOf(fd));
            ::close(fd);
        } else {
            break;
        }
    ::closedir(entries);
    return found;
}

// One of the signals the signal thread takes that was sent and waits to be taken: sent to the
// process, or to any one of its threads. 0 where none waits.
int signalWaiting() noexcept
{
    sigset_t waiting;
    if (::sigpending(&waiting) == 0)
        for (int s : kSignals)
            if (sigismember(&g_taken, s) == 1 && sigismember(&waiting, s) == 1)
                return s;
    return signalPendingOnAThread();
}

pthread_t g_signalThread;
bool g_haveSignalThread = false;

// The process ends by the hand of the signal thread.
[[noreturn]] void waitForTheEnd()
{
    for (;;)
        ::pause();
}

// The one place the signals are taken. Once every hold is dropped (and no new one can be
// taken) it removes what the saves under way staged, then ends the process with the signal's
// default action, as the signal would have ended it.
extern "C" void* takeSignals(void*)
{
    // A signal sent to the process is taken here; one sent to a single other thread stays
    // pending there, and is looked for between waits.
    int signal = 0;
    while (signal == 0) {
        const struct timespec aWhile = {0, 50 * 1000 * 1000};
        const int taken = ::sigtimedwait(&g_taken, nullptr, &aWhile);
        if (taken > 0)
            signal = taken;
        else if (errno == EAGAIN)
            signal = signalPendingOnAThread();
    }
    ::pthread_mutex_lock(&g_holdLock);
    g_ending = true;
    while (g_holds > 0)
        ::pthread_cond_wait(&g_holdsChanged, &g_holdLock);
    ::pthread_mutex_unlock(&g_holdLock);
    for (Slot& slot : g_slots)
        if (slot.state.load() == Live) {
            if (slot.kind == StagedFolder)
                RemoveFolderWithItsFiles(slot.folder, slot.name);
            else if (slot.kind == StagedFile)
                ::unlinkat(slot.folder, slot.name, 0);
        }
    // A folder made for the staging folders goes once they are gone, and only if empty.
    for (Slot& slot : g_slots)
        if (slot.state.load() == Live && slot.kind == MadeFolder)
            ::unlinkat(slot.folder, slot.name, AT_REMOVEDIR);
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    ::sigaction(signal, &byDefault, nullptr);
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    ::raise(signal);
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::_exit(128 + signal); // not reached: the signal's default action ended the process
}

} // namespace

int RegisterStagingFile(int folder, const char* name) noexcept
{
    return registerSlot(StagedFile, folder, name);
}

int RegisterStagingFolder(int folder, const char* name) noexcept
{
    return registerSlot(StagedFolder, folder, name);
}

int RegisterMadeFolder(int folder, const char* name) noexcept
{
    return registerSlot(MadeFolder, folder, name);
}

namespace {

// A folder just made gets MODE whatever the umask, and no ACL: the one its parent's default ACL
// gave it would let others in, and pass on to what is made in it. A folder made in one that
// gives its group to what it holds keeps doing so.
int keepToOwner(int folder, const char* name, mode_t mode) noexcept
{
    const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = 0;
    struct stat st;
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (st.st_uid != ::geteuid())
        error = EPERM;
    for (const char* acl : {"system.posix_acl_default", "system.posix_acl_access"})
        if (!error && ::fremovexattr(fd, acl) != 0 && errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP)
            error = errno;
    if (!error && ::fchmod(fd, (mode & 0777) | (st.st_mode & S_ISGID)) != 0)
        error = errno;
    ::close(fd);
    return error;
}

} // namespace

int MakeStagingFolder(int folder, const QByteArray& base, mode_t mode, QByteArray& name, int& slot)
{
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        QByteArray made = base;
        for (int i = 0; i < 6; ++i)
            made += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const StagingSignalsHeld held;
        if (::mkdirat(folder, made.constData(), mode & 0777) == 0) {
            slot = RegisterStagingFolder(folder, made.constData());
            if ((error = keepToOwner(folder, made.constData(), mode)) == 0) {
                name = made;
                return 0;
            }
            RemoveFolderWithItsFiles(folder, made.constData());
            DropStagingFile(std::exchange(slot, -1));
            return error;
        }
        error = errno;
    }
    return error;
}

void DropStagingFile(int slot) noexcept
{
    if (slot >= 0 && slot < kSlots)
        g_slots[slot].state.store(Free);
}

int RemoveFolderWithItsFiles(int folder, const char* name) noexcept
{
    // A file made in it while it is emptied is removed in the next round; once the folder is
    // gone, nothing can be made in it.
    for (int round = 0; round < 1000; ++round) {
        const int fd = ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return errno == ENOENT ? 0 : errno;
        if (DIR* entries = ::fdopendir(fd)) {
            while (const dirent* entry = ::readdir(entries))
                if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                    ::unlinkat(fd, entry->d_name, 0);
            ::closedir(entries);
        } else {
            ::close(fd);
        }
        if (::unlinkat(folder, name, AT_REMOVEDIR) == 0 || errno == ENOENT)
            return 0;
        if (errno != ENOTEMPTY && errno != EEXIST)
            return errno;
    }
    return ENOTEMPTY;
}

void RemoveStagingFilesOnSignals()
{
    sigemptyset(&g_taken);
    for (int s : kSignals) {
        struct sigaction current;
        if (::sigaction(s, nullptr, &current) == 0 && current.sa_handler != SIG_IGN)
            sigaddset(&g_taken, s);
    }
    if (sigisemptyset(&g_taken))
        return;
    ::pthread_sigmask(SIG_BLOCK, &g_taken, nullptr);
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, takeSignals, nullptr) == 0) {
        g_signalThread = thread;
        g_haveSignalThread = true;
        ::pthread_detach(thread);
    }
    else // no thread to take them: they end the process as they would have
        ::pthread_sigmask(SIG_UNBLOCK, &g_taken, nullptr);
}

StagingSignalsHeld::StagingSignalsHeld() noexcept
{
    if (t_holdDepth++ > 0)
        return;
    ::pthread_mutex_lock(&g_holdLock);
    // A signal that reached the process before this step began ends it here, however late the
    // signal thread runs: the step (a commit above all) is never begun under it. Decided under
    // the lock, as the signal thread decides once it took one, so that exactly one of them does.
    int waiting = 0;
    if (!g_ending && (waiting = signalWaiting()) != 0)
        g_ending = true;
    if (g_ending) {
        ::pthread_mutex_unlock(&g_holdLock);
        // The signal thread may not have it (one sent to this thread or another): it is sent
        // there too, so that it ends the process now rather than at its next look.
        if (waiting && g_haveSignalThread)
            ::pthread_kill(g_signalThread, waiting);
        waitForTheEnd();
    }
    ++g_holds;
    ::pthread_mutex_unlock(&g_holdLock);
}

StagingSignalsHeld::~StagingSignalsHeld()
{
    if (--t_holdDepth > 0)
        return;
    ::pthread_mutex_lock(&g_holdLock);
    const bool ending = g_ending;
    if (--g_holds == 0)
        ::pthread_cond_broadcast(&g_holdsChanged);
    ::pthread_mutex_unlock(&g_holdLock);
    if (ending)
        waitForTheEnd();
}

namespace {
thread_local NewFilesUntilKept* t_currentGroup = nullptr;
} // namespace

struct NewFilesUntilKept::Made {
    int slot;
    int folder; // a descriptor of the group's own, the save's closes with it
    QByteArray name;
    dev_t device;
    ino_t inode;
};

NewFilesUntilKept::NewFilesUntilKept()
    : m_previous(std::exchange(t_currentGroup, this))
{
}

NewFilesUntilKept::~NewFilesUntilKept()
{
    t_currentGroup = m_previous;
    for (const Made& made : m_made) {
        // Only the file made here: one that took its name since is another's.
        struct stat st;
        if (::fstatat(made.folder, made.name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == made.device
            && st.st_ino == made.inode)
            ::unlinkat(made.folder, made.name.constData(), 0);
        DropStagingFile(made.slot);
        ::close(made.folder);
    }
}

void NewFilesUntilKept::keep() noexcept
{
    for (const Made& made : m_made) {
        DropStagingFile(made.slot);
        ::close(made.folder);
    }
    m_made.clear();
}

NewFilesUntilKept* NewFilesUntilKept::current() noexcept
{
    return t_currentGroup;
}

void NewFilesUntilKept::add(int folder, const char* name, dev_t device, ino_t inode)
{
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return; // left unguarded, as a save whose slots are all taken
    m_made.push_back({RegisterStagingFile(own, name), own, QByteArray(name), device, inode});
}

} // namespace tarok::io
