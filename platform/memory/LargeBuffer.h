#pragma once
#include <QtGlobal>

namespace tarok::memory {

// A buffer of many megabytes about to be written once from start to end: on Linux, the
// kernel is asked to back it with huge pages, so that it is handed over and zeroed in a few
// faults instead of one for every 4 KB. Advice only: where it is refused, nothing changes.
void AdviseLargeSequentialWrite(char* start, qsizetype size);

} // namespace tarok::memory
