#pragma once
#include <sys/types.h>

namespace tarok::io {

// The descriptors the process was started with are its own open files, those an output may
// name (/dev/stdout, /dev/fd/9 given by the caller as 9>file); every descriptor opened later
// (a database's handles) belongs to the code that opened it, and no output reaches it.

// The descriptors open now are taken as the process's own: called first thing at start,
// before anything opens one. Until then only the standard three count.
void NoteOwnDescriptors();

// Whether FD is one of them and still open on the file it was open on then.
bool isOwnDescriptor(int fd);

// An own descriptor open for writing on the file DEVICE/INODE, the lowest; else -1.
int ownDescriptorWritingTo(dev_t device, ino_t inode);

} // namespace tarok::io
