#pragma once
#include "platform/io/SaveFile.h"
#include <QList>
#include <QString>

namespace tarokhost {

// A file that a command names: how the user named it ("--text", "OUT") and its path.
struct NamedFile {
    QString role;
    QString path;    // empty: not given
    QString written = {}; // the name as the user wrote it, where `path` is built from it
    QString shown() const { return written.isEmpty() ? path : written; }
};

// Refuses, before anything is written, an output that is one of the inputs or another output:
// written, it would destroy the other. Each name is taken to the file the system reaches by it
// (tarok::io::reachedFile); two names are one file when they reach the same device and inode,
// or, for a file not there yet, the same path. Devices (/dev/null, /dev/stdout) are written in
// place and replace nothing: they are left alone, as is a name that reaches no file (its save
// says why). Throws UsageFailure naming both as they were written.
void checkOutputsApart(const QList<NamedFile>& inputs, const QList<NamedFile>& outputs);

// Refuses an output that reaches a file inside the stand-in database's folder DIR, the folders
// told by device and inode (a link or a bind mount of DIR is DIR): the database takes what it
// finds there for its own (a file named as a journal is deleted as a left-over one). Throws
// UsageFailure naming the output and the folder.
void checkOutsideDatabase(const QString& dir, const QList<NamedFile>& outputs);
// The same for an output once decided: the folder it was decided to land in, however its name
// leads by now.
void checkDecidedOutsideDatabase(const QString& dir, const NamedFile& output, const tarok::io::OutputFile& decided);
// The same for a folder the command makes where it is not there yet: the folder it will be,
// each part that is there followed as the system follows it.
void checkFolderOutsideDatabase(const QString& dir, const NamedFile& folder);

// The files of the stand-in database in DIR, as inputs that no output may overwrite.
QList<NamedFile> databaseInputs(const QString& dir);

// The files every command runs on, as inputs that no output may overwrite: the host program,
// the library it loads, the client texts and the settings file the library reads. Written
// over, the next command would fail to start or print with another deployment's texts.
QList<NamedFile> hostInputs();

} // namespace tarokhost
