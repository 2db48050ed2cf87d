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
#include <iterator>
#include <optional>
#include <QRandomGenerator>
#include <pthread.h>
#include <semaphore.h>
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
thread_local sigset_t t_unheldMask; // the thread's signal mask before its first hold

sigset_t g_taken; // the signals the signal thread takes (none where it was never started)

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

// The first signal taken, by the handler of any thread or by a hold that found it pending: the
// one that ends the process. Decided once.
std::atomic<int> g_signalled{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler sets the signal taken");

// The handler's way to the signal thread, which waits on it. A semaphore, not a pipe: no
// descriptor is taken before the host notes those it was started with (a standard one closed
// at the start is held, not given to the signal thread).
sem_t g_handedOver;

// Async-signal-safe: what any thread does with a signal, wherever it stands, is this.
void handOver(int signal) noexcept
{
    int none = 0;
    g_signalled.compare_exchange_strong(none, signal);
    ::sem_post(&g_handedOver); // at its greatest count, the thread is woken already
}

extern "C" void takeOnAnyThread(int signal)
{
    const int error = errno;
    handOver(signal);
    errno = error;
}

// One of the signals the signal thread takes that reached the process and waits to be taken:
// handed over by a handler, or pending where the calling thread, which blocks them, sees it
// (sent to the process, or to this thread alone). 0 where none waits.
int signalWaiting() noexcept
{
    if (const int signal = g_signalled.load())
        return signal;
    sigset_t waiting;
    if (::sigpending(&waiting) == 0)
        for (int s : kSignals)
            if (sigismember(&g_taken, s) == 1 && sigismember(&waiting, s) == 1)
                return s;
    return 0;
}

// The process ends by the hand of the signal thread.
[[noreturn]] void waitForTheEnd()
{
    for (;;)
        ::pause();
}

// A command that would end on its own once a signal was taken ends by it instead, with its
// status: whichever thread took it and however late the signal thread reads it. Not one that
// ends inside a hold of its own, which the signal thread would wait for forever.
extern "C" void waitForASignalTaken()
{
    if (g_signalled.load() != 0 && t_holdDepth == 0)
        waitForTheEnd();
}

// The one place the signals are taken. Once every hold is dropped (and no new one can be
// taken) it removes what the saves under way staged, then ends the process with the signal's
// default action, as the signal would have ended it.
extern "C" void* takeSignals(void*)
{
    ::pthread_setname_np(::pthread_self(), "tarok-signals"); // named by itself: no /proc needed
    ::pthread_sigmask(SIG_UNBLOCK, &g_taken, nullptr); // started under them blocked
    // Whichever thread a signal reached, to the process or to that thread alone, its handler
    // handed it over here.
    while (g_signalled.load() == 0)
        if (::sem_wait(&g_handedOver) != 0 && errno != EINTR) {
            const struct timespec aWhile = {0, 50 * 1000 * 1000};
            ::nanosleep(&aWhile, nullptr); // nothing to wait on: the signal taken is looked at
        }
    const int signal = g_signalled.load();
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
    ::pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    ::raise(signal);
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
// gives its group to what it holds keeps doing so. REFUSED is set where the file system would
// not set them on a folder of the user's own: it has no such call (fusefat: ENOSYS), or it
// forbids it (bindfs --chmod-deny: EPERM, which the system gives no owner).
int keepToOwner(int folder, const char* name, mode_t mode, bool& refused) noexcept
{
    const auto byTheFileSystem = [](int error) {
        return error == ENOSYS || error == ENOTSUP || error == EOPNOTSUPP || error == EPERM;
    };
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
        if (!error && ::fremovexattr(fd, acl) != 0 && errno != ENODATA && errno != ENOTSUP && errno != EOPNOTSUPP
            && errno != ENOSYS) // no attributes, so no ACL
            refused = byTheFileSystem(error = errno);
    if (!error && ::fchmod(fd, (mode & 0777) | (st.st_mode & S_ISGID)) != 0)
        refused = byTheFileSystem(error = errno);
    ::close(fd);
    return error;
}

// Whether the folder FOLDER lists an entry NAME; nullopt where it cannot be read.
std::optional<bool> lists(int folder, const char* name)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* entries = fd >= 0 ? ::fdopendir(fd) : nullptr;
    if (!entries) {
        if (fd >= 0)
            ::close(fd);
        return std::nullopt;
    }
    bool listed = false;
    errno = 0;
    while (const dirent* entry = ::readdir(entries))
        listed = listed || std::strcmp(entry->d_name, name) == 0;
    const int error = errno;
    ::closedir(entries);
    if (error)
        return std::nullopt;
    return listed;
}

// Whether the entry NAME of the folder FOLDER is reached by NAME with its letters' case swapped
// too.
bool foldsCase(int folder, const QByteArray& name)
{
    QByteArray swapped = name;
    for (char& c : swapped)
        c = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    struct stat made;
    return swapped != name && ::fstatat(folder, name.constData(), &made, AT_SYMLINK_NOFOLLOW) == 0
        && ReachesFile(folder, swapped.constData(), made);
}

} // namespace

bool ReachesFile(int folder, const char* name, const struct stat& file)
{
    struct stat other;
    if (::fstatat(folder, name, &other, AT_SYMLINK_NOFOLLOW) != 0 || other.st_dev != file.st_dev)
        return false;
    if (other.st_ino == file.st_ino)
        return true;
    const std::optional<bool> listed = lists(folder, name);
    return listed && !*listed;
}

int MakeStagingFolder(int folder, const QByteArray& base, mode_t mode, QByteArray& name, int& slot, bool* folds,
                      bool* rightsRefused)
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
            if (folds)
                *folds = foldsCase(folder, made);
            bool refused = false;
            error = keepToOwner(folder, made.constData(), mode, refused);
            if (rightsRefused)
                *rightsRefused = refused;
            if (error == 0) {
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
    // gone, nothing can be made in it. A file system that keeps a removed file's name while it
    // is open (FUSE, NFS) may show one closed a moment before under a hidden name until it has
    // taken the close: the rounds leave it that moment.
    for (int round = 0; round < 1000; ++round) {
        if (round > 0) {
            const struct timespec aMoment = {0, 1000 * 1000};
            ::nanosleep(&aMoment, nullptr);
        }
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
    // A mask the parent left is none of the command's: blocked on the main thread, and so on
    // every thread started after it, a signal sent to one of them alone would never be taken.
    ::pthread_sigmask(SIG_UNBLOCK, &g_taken, nullptr);
    if (::sem_init(&g_handedOver, 0, 0) != 0) {
        sigemptyset(&g_taken); // no way to the thread: they end the process as they would have
        return;
    }
    // One that comes meanwhile waits for the handlers and the thread.
    sigset_t before;
    ::pthread_sigmask(SIG_BLOCK, &g_taken, &before);
    struct sigaction take = {};
    take.sa_handler = takeOnAnyThread;
    take.sa_mask = g_taken;
    take.sa_flags = SA_RESTART;
    struct sigaction previous[std::size(kSignals)];
    for (size_t i = 0; i < std::size(kSignals); ++i)
        if (sigismember(&g_taken, kSignals[i]) == 1)
            ::sigaction(kSignals[i], &take, &previous[i]);
    pthread_t thread;
    if (::pthread_create(&thread, nullptr, takeSignals, nullptr) == 0) {
        ::pthread_detach(thread);
        ::atexit(waitForASignalTaken);
    } else { // no thread to take them: they end the process as they would have
        for (size_t i = 0; i < std::size(kSignals); ++i)
            if (sigismember(&g_taken, kSignals[i]) == 1)
                ::sigaction(kSignals[i], &previous[i], nullptr);
        sigemptyset(&g_taken);
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

bool SignalWaiting() noexcept
{
    return signalWaiting() != 0;
}

StagingSignalsHeld::StagingSignalsHeld() noexcept
{
    if (t_holdDepth++ > 0)
        return;
    // No handler runs on this thread during the step (a call of the step is never cut short),
    // and a signal sent to it meanwhile stays pending where the end of the step sees it.
    ::pthread_sigmask(SIG_BLOCK, &g_taken, &t_unheldMask);
    ::pthread_mutex_lock(&g_holdLock);
    // A signal that reached the process before this step began ends it here, however late the
    // signal thread runs: the step (a commit above all) is never begun under it. Decided under
    // the lock, as the signal thread decides once it took one, so that exactly one of them does.
    int waiting = 0;
    if (!g_ending && (waiting = signalWaiting()) != 0)
        g_ending = true;
    if (g_ending) {
        ::pthread_mutex_unlock(&g_holdLock);
        if (waiting)
            handOver(waiting); // the signal thread ends the process now, not at the next signal
        ::pthread_sigmask(SIG_SETMASK, &t_unheldMask, nullptr);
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
    // A signal sent to this thread during the step is pending here, one sent to another thread
    // was handed over: either is the command's end, as one the signal thread took.
    int waiting = 0;
    if (!g_ending && (waiting = signalWaiting()) != 0)
        g_ending = true;
    const bool ending = g_ending;
    if (--g_holds == 0)
        ::pthread_cond_broadcast(&g_holdsChanged);
    ::pthread_mutex_unlock(&g_holdLock);
    if (waiting)
        handOver(waiting);
    ::pthread_sigmask(SIG_SETMASK, &t_unheldMask, nullptr);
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
