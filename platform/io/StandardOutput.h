#pragma once

namespace tarok::io {

// The standard output as a stream that keeps the first error any write to it met, however
// the write came (a printf whose buffer filled, a flush of every stream): the C library
// forgets the reason once a failed buffer is dropped, and a later flush then succeeds.

// Puts the standard output (descriptor 1) behind such a stream, buffered as before: line by
// line on a terminal, else in blocks. Called first thing at start, before anything is printed.
void WatchStandardOutput();

// Flushes it: the errno the first failed write met, else 0.
int FlushStandardOutput();

// Flushes and closes it, descriptor 1 too, whose close may report what the writes did not (a
// file on a network file system): the first errno met, else 0. Nothing is printed after.
int CloseStandardOutput();

} // namespace tarok::io
