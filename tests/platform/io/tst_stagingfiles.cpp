// The signals that end the process are taken in one place, once no step that must be whole
// stands: never beside a thread that is creating or renaming a staging file.
#include "platform/io/SaveFile.h"
#include "platform/io/StagingFiles.h"
#include "ChildProcess.h"
#include "tests/support/QtPrinters.h"
#include "TestFiles.h"
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <gtest/gtest.h>
#include <thread>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace tarok::io;
using namespace tarok::io::test;

namespace {

struct StagingSignals : ::testing::Test {
    QTemporaryDir dir;
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    void write(const char* name, const QByteArray& bytes) const
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
};

} // namespace

// The signal, sent to the process between the file's creation and its registration, waits
// for the registration, and the file goes with it. Another thread is there to take it, as
// the application's own threads are.
TEST_F(StagingSignals, ASignalSentWhileAStagingFileIsCreatedIsTakenOnceItIsRegistered)
{
    const int status = statusOfChild([&] {
        RemoveStagingFilesOnSignals();
        startIdleThread();
        const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
        {
            const StagingSignalsHeld held;
            ::close(::openat(folder, "g.txt.staged", O_WRONLY | O_CREAT | O_EXCL, 0600));
            ::kill(::getpid(), SIGTERM);
            ::usleep(200000); // time for a thread that took it to end the child
            RegisterStagingFile(folder, "g.txt.staged");
        }
        for (;;)
            ::pause();
    });
    EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
    EXPECT_EQ(files(), QStringList{});
}

// A step of several renames under one hold (a commit and its files) is made whole, then the
// signal ends the process.
TEST_F(StagingSignals, AStepOfSeveralRenamesIsMadeWholeBeforeTheSignalIsTaken)
{
    write("a.txt", "old a");
    write("b.txt", "old b");
    const int status = statusOfChild([&] {
        RemoveStagingFilesOnSignals();
        startIdleThread();
        StagedFile a(path("a.txt"), "new a");
        StagedFile b(path("b.txt"), "new b");
        {
            const StagingSignalsHeld held;
            a.publish();
            ::kill(::getpid(), SIGTERM);
            ::usleep(200000);
            b.publish();
        }
        for (;;)
            ::pause();
    });
    EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
    EXPECT_EQ(contents(path("a.txt")), "new a");
    EXPECT_EQ(contents(path("b.txt")), "new b");
    EXPECT_EQ(files(), (QStringList{"a.txt", "b.txt"}));
}

// The thread that drops its last hold while a signal waits goes no further: the process does
// not go on to end on its own. A hold inside another one on the same thread waits for nothing.
TEST_F(StagingSignals, AThreadThatDropsItsLastHoldWhileASignalWaitsGoesNoFurther)
{
    const int status = statusOfChild([&] {
        RemoveStagingFilesOnSignals();
        {
            const StagingSignalsHeld held;
            ::kill(::getpid(), SIGTERM);
            ::usleep(100000);
            { const StagingSignalsHeld inner; }
            write("inside", "");
        }
        write("after", "");
        ::_exit(0);
    });
    EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
    EXPECT_EQ(files(), QStringList{"inside"});
}

// A signal sent to one thread alone (tgkill), which only that thread can take, ends the process
// as one sent to the process does. Sent to the thread that
// works, while it waits in no hold (a window open, a page drawn), to it inside a hold (taken
// once the hold drops), and to it just before it takes one (the step is not begun).
TEST_F(StagingSignals, ASignalSentToOneThreadEndsTheProcessAsOneSentToTheProcess)
{
    const auto toThisThread = [](int signal) { ::syscall(SYS_tgkill, ::getpid(), ::gettid(), signal); };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const int idle = statusOfChild([&] {
            RemoveStagingFilesOnSignals();
            toThisThread(signal);
            for (int i = 0; i < 500; ++i)
                ::usleep(10000);
            ::_exit(7);
        });
        EXPECT_TRUE(endedBy(idle, signal)) << "status " << idle;
    }
    const int inHold = statusOfChild([&] {
        RemoveStagingFilesOnSignals();
        {
            const StagingSignalsHeld held;
            toThisThread(SIGTERM);
            ::usleep(300000);
            write("inside", "");
        }
        write("after", "");
        ::_exit(0);
    });
    EXPECT_TRUE(endedBy(inHold, SIGTERM)) << "status " << inHold;
    EXPECT_EQ(files(), QStringList{"inside"});
    QFile::remove(path("inside"));
    const int beforeHold = statusOfChild([&] {
        RemoveStagingFilesOnSignals();
        toThisThread(SIGTERM);
        const StagingSignalsHeld held;
        write("begun", "");
        ::_exit(0);
    });
    EXPECT_TRUE(endedBy(beforeHold, SIGTERM)) << "status " << beforeHold;
    EXPECT_EQ(files(), QStringList{});
}

// A signal sent to the thread that holds, during its step, ends the process once the step is
// done, however soon the thread goes on after it: the end of the step finds it pending there,
// not waiting for the signal thread to learn of it.
TEST_F(StagingSignals, ASignalSentToTheHoldingThreadDuringItsStepEndsTheProcessAsTheStepEnds)
{
    for (int run = 0; run < 10; ++run) {
        SCOPED_TRACE(run);
        const int status = statusOfChild([&] {
            RemoveStagingFilesOnSignals();
            {
                const StagingSignalsHeld held;
                ::syscall(SYS_tgkill, ::getpid(), ::gettid(), SIGTERM);
                write("inside", "");
            }
            write("after", "");
            ::_exit(0);
        });
        EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
        EXPECT_EQ(files(), QStringList{"inside"});
        QFile::remove(path("inside"));
    }
}

namespace {

// This process sees an empty /proc from now on, as in a container that does not mount it: a
// mount namespace of its own with an empty tmpfs there. Only root may.
bool withoutProc()
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
        && ::mount("none", "/proc", "tmpfs", 0, nullptr) == 0;
}

} // namespace

// Where the system shows nothing of the process's threads, a signal sent to one thread alone
// still ends the process as one sent to the process: to the thread that works, waiting in no
// hold, and to another thread of its own.
TEST_F(StagingSignals, ASignalSentToOneThreadEndsTheProcessWithoutProc)
{
    if (statusOfChild([] { ::_exit(withoutProc() && ::access("/proc/self", F_OK) != 0 ? 0 : 1); }) != 0)
        GTEST_SKIP() << "no mount namespace with an empty /proc can be made here (root only)";
    for (const bool toMain : {true, false}) {
        SCOPED_TRACE(toMain ? "to the main thread" : "to another thread");
        const int status = statusOfChild([&] {
            if (!withoutProc())
                ::_exit(8);
            RemoveStagingFilesOnSignals();
            std::atomic<pid_t> otherId{0};
            std::thread([&otherId] {
                otherId.store(::gettid());
                for (;;)
                    ::pause();
            }).detach();
            while (otherId.load() == 0)
                ::usleep(1000);
            ::syscall(SYS_tgkill, ::getpid(), toMain ? ::gettid() : otherId.load(), SIGTERM);
            for (int i = 0; i < 500; ++i)
                ::usleep(10000);
            ::_exit(7);
        });
        EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
    }
}

// A staging file registered when a signal reaches another thread alone goes with it.
TEST_F(StagingSignals, ASignalSentToAnotherThreadRemovesTheStagingFiles)
{
    const int status = statusOfChild([&] {
        RemoveStagingFilesOnSignals();
        const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
        {
            const StagingSignalsHeld held;
            ::close(::openat(folder, "g.txt.staged", O_WRONLY | O_CREAT | O_EXCL, 0600));
            RegisterStagingFile(folder, "g.txt.staged");
        }
        std::atomic<pid_t> otherId{0};
        std::thread other([&otherId] {
            otherId.store(::gettid());
            for (;;)
                ::pause();
        });
        while (otherId.load() == 0)
            ::usleep(1000);
        ::syscall(SYS_tgkill, ::getpid(), otherId.load(), SIGTERM);
        other.join();
    });
    EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
    EXPECT_EQ(files(), QStringList{});
}

// A signal the process was started ignoring (nohup's SIGHUP) stays ignored.
TEST_F(StagingSignals, ASignalTheProcessWasStartedIgnoringStaysIgnored)
{
    const int status = statusOfChild([] {
        std::signal(SIGHUP, SIG_IGN);
        RemoveStagingFilesOnSignals();
        ::kill(::getpid(), SIGHUP);
        ::usleep(100000);
        ::_exit(7);
    });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << "status " << status;
}

// A signal the process was started blocking (a mask its parent left) is taken all the same: sent
// to the main thread alone, or to a thread started afterwards, which inherits the main thread's
// mask, it ends the process. One it was started ignoring as well as blocking stays ignored.
TEST_F(StagingSignals, ASignalTheProcessWasStartedBlockingEndsItOnAnyThread)
{
    const auto blockAtStart = [] {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (const int signal : {SIGTERM, SIGINT, SIGHUP})
            sigaddset(&blocked, signal);
        ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
    };
    const auto waitAWhile = [] {
        for (int i = 0; i < 300; ++i)
            ::usleep(10000);
        ::_exit(7);
    };
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        const int toMain = statusOfChild([&] {
            blockAtStart();
            RemoveStagingFilesOnSignals();
            ::syscall(SYS_tgkill, ::getpid(), ::gettid(), signal);
            waitAWhile();
        });
        EXPECT_TRUE(endedBy(toMain, signal)) << "status " << toMain;
        const int toLater = statusOfChild([&] {
            blockAtStart();
            RemoveStagingFilesOnSignals();
            std::atomic<pid_t> later{0};
            std::thread([&] {
                later = ::gettid();
                for (;;)
                    ::pause();
            }).detach();
            while (later.load() == 0)
                ::usleep(1000);
            ::syscall(SYS_tgkill, ::getpid(), later.load(), signal);
            waitAWhile();
        });
        EXPECT_TRUE(endedBy(toLater, signal)) << "status " << toLater;
    }
    const int ignored = statusOfChild([&] {
        blockAtStart();
        std::signal(SIGHUP, SIG_IGN);
        RemoveStagingFilesOnSignals();
        ::syscall(SYS_tgkill, ::getpid(), ::gettid(), SIGHUP);
        ::usleep(100000);
        ::_exit(7);
    });
    EXPECT_TRUE(WIFEXITED(ignored) && WEXITSTATUS(ignored) == 7) << "status " << ignored;
}

// A held step that may be cut short sees a signal that waits for it: one sent to the process,
// and one sent to the holding thread alone, which only that thread sees pending; none before.
TEST_F(StagingSignals, AHeldStepSeesASignalThatWaitsForIt)
{
    for (const bool toThisThread : {false, true}) {
        SCOPED_TRACE(toThisThread ? "to the holding thread" : "to the process");
        const int status = statusOfChild([&] {
            RemoveStagingFilesOnSignals();
            startIdleThread();
            {
                const StagingSignalsHeld held;
                if (SignalWaiting())
                    ::_exit(3);
                if (toThisThread)
                    ::syscall(SYS_tgkill, ::getpid(), ::gettid(), SIGTERM);
                else
                    ::kill(::getpid(), SIGTERM);
                bool seen = false; // looked at until seen: one sent to the process is seen pending, then handed over
                for (int i = 0; i < 200 && !(seen = SignalWaiting()); ++i)
                    ::usleep(10000);
                write(seen ? "seen" : "unseen", "");
            }
            for (;;)
                ::pause();
        });
        EXPECT_TRUE(endedBy(status, SIGTERM)) << "status " << status;
        EXPECT_EQ(files(), QStringList{"seen"});
        for (const char* name : {"seen", "unseen"})
            QFile::remove(path(name));
    }
}
