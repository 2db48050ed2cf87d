#pragma once
#include <QList>
#include <QString>

namespace tarokhost {

// A file that a command names: how the user named it ("--text", "OUT") and its path.
struct NamedFile {
    QString role;
    QString path; // empty: not given
};

// Refuses, before anything is written, an output that is one of the inputs or another output:
// written, it would destroy the other. Two names are one file when they reach the same device
// and inode, or, for a file not there yet, the same path once its folder is resolved. Devices
// (/dev/null, /dev/stdout) are written in place and replace nothing: they are left alone.
// Throws UsageFailure naming both.
void checkOutputsApart(const QList<NamedFile>& inputs, const QList<NamedFile>& outputs);

// The files of the stand-in database in DIR, as inputs that no output may overwrite.
QList<NamedFile> databaseInputs(const QString& dir);

} // namespace tarokhost
