#pragma once
#include <QByteArray>
#include <sys/stat.h>
#include <sys/types.h>
#include <vector>

namespace tarok::io {

// The staging files of the saves under way, kept where the one thread that takes the signals
// ending the process reads them (fixed slots, lock-free states), so that a save a signal ends
// leaves no staging file and the file it was to replace as it was.

// Registers an encoded name inside the folder open on FOLDER, which stays open while the name
// is registered; returns its slot, or -1 when every slot is taken or the name is too long (the
// save goes on, unguarded).
int RegisterStagingFile(int folder, const char* name) noexcept;
// As RegisterStagingFile, for a folder made aside: a signal removes it with the files it holds.
int RegisterStagingFolder(int folder, const char* name) noexcept;
// A folder made to hold staging folders (one not there before the save): a signal removes it
// once the staging files and folders are gone, if it is empty by then.
int RegisterMadeFolder(int folder, const char* name) noexcept;
// Makes a new folder inside the folder open on FOLDER, named BASE and six random letters, and
// registers it as RegisterStagingFolder does, as one step that a signal waits for. It gets
// MODE whatever the umask, and no ACL (its parent's default ACL is not passed on). Returns 0
// and sets NAME and SLOT, else the errno. Where FOLDS is given, it is set to whether the file
// system took the folder's name with its letters' case changed for it (a FAT), looked at before
// its rights are set: a file system that can neither tell case nor set rights is told for the
// first. Where RIGHTS_REFUSED is given, it is set to whether the error returned is the file
// system's refusal to set the folder's rights or remove its ACL (one of the user's own).
int MakeStagingFolder(int folder, const QByteArray& base, mode_t mode, QByteArray& name, int& slot,
                      bool* folds = nullptr, bool* rightsRefused = nullptr);
// Whether NAME, inside the folder open on FOLDER, reaches FILE: the same file, or one that NAME
// reaches though the folder lists no such name (a file system that folds case, where a FUSE
// one may give each name its own inode number). False where the folder cannot be listed.
bool ReachesFile(int folder, const char* name, const struct stat& file);
// The file or folder was renamed or removed: nothing may remove it any more.
void DropStagingFile(int slot) noexcept;

// Removes the folder NAME inside the folder open on FOLDER with the files it holds (a folder
// made aside holds files only), however many are made in it meanwhile. Returns 0, else the errno.
int RemoveFolderWithItsFiles(int folder, const char* name) noexcept;

// SIGINT, SIGTERM and SIGHUP are taken by one thread of their own: it waits until no
// StagingSignalsHeld stands, removes the registered staging files and folders, and ends the
// process as the signal would have. Every other thread only hands a signal over to it (its
// handler notes the signal and posts a semaphore that thread waits on, nothing else), so no
// thread works on a signal beside one that is creating or renaming a staging file. A signal
// sent to the process and one sent to a single thread (tgkill) are taken alike, whatever the
// system shows of its threads. A command that would end on its own once a signal was taken ends by
// the signal instead. One the process was started ignoring stays ignored; one it was started
// blocking (a mask its parent left) is unblocked, so that every thread, which inherits the main
// thread's mask, hands it over. Called once, first thing in main, before any thread is started.
void RemoveStagingFilesOnSignals();

// Whether one of those signals reached the process and waits for the holds standing to end (or
// to be taken), one sent to the calling thread alone during its hold included. A held step
// whose work all goes on a signal (files made in a staging folder) looks at it as it goes and
// stops, so that a signal never waits for the whole of it.
bool SignalWaiting() noexcept;

// While one stands, on any thread, those signals wait: a staging file is created and
// registered, or renamed and dropped, as one step, and a step made of several (a commit and
// the renames of its files) is made whole. The thread holding blocks them meanwhile, so no
// handler cuts a call of the step short. Held on a thread that holds already, it changes
// nothing. A thread that drops its last hold while a signal waits (taken, or sent to it during
// the step) goes no further, the process ends; one that would take a hold then waits for that
// end, and so does one that would take it while a signal sent before waits to be taken: a
// step is begun only under no signal.
class StagingSignalsHeld {
public:
    StagingSignalsHeld() noexcept;
    ~StagingSignalsHeld();
    StagingSignalsHeld(const StagingSignalsHeld&) = delete;
    StagingSignalsHeld& operator=(const StagingSignalsHeld&) = delete;
};

// The new files that saves make on this thread while one stands (saves that refuse an
// existing name, so that every such file is the process's own) are one whole with what the
// caller does after them: a slip's files with its line. Until keep(), a signal that ends the
// process removes them as it removes staging files, and dropping the group removes them too.
class NewFilesUntilKept {
public:
    NewFilesUntilKept();
    ~NewFilesUntilKept();
    NewFilesUntilKept(const NewFilesUntilKept&) = delete;
    NewFilesUntilKept& operator=(const NewFilesUntilKept&) = delete;

    void keep() noexcept;

    // The group standing on this thread, or null.
    static NewFilesUntilKept* current() noexcept;
    // A save made NAME inside FOLDER (under held signals), the file DEVICE/INODE.
    void add(int folder, const char* name, dev_t device, ino_t inode);

private:
    struct Made;
    std::vector<Made> m_made;
    NewFilesUntilKept* m_previous;
};

} // namespace tarok::io
