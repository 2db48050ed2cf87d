#include "platform/io/ReadFile.h"
#include "tests/support/FifoWait.h"
#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

using namespace tarok::io;

namespace {

// Each kind is told by what was opened; a FIFO with no writer is opened at once, where a
// plain open would wait for a writer for ever (the wait is bounded: that fault fails the test).
TEST(FileForReading, TellsTheKindOfWhatItOpenedWithoutWaiting)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString regular = dir.filePath(QStringLiteral("regular"));
    {
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write("12345"), 5);
    }
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const struct {
        QString path;
        FileKind kind;
    } cases[] = {
        {regular, FileKind::Regular},
        {fifo, FileKind::Fifo},
        {dir.path(), FileKind::Folder},
        {QStringLiteral("/dev/null"), FileKind::Device},
    };
    for (const auto& c : cases) {
        std::optional<FileForReading> f;
        EXPECT_TRUE(tarok::test::returnsWithoutWaitingOn(fifo, O_WRONLY, [&] { f.emplace(c.path); }))
            << "the open waited on " << c.path.toStdString();
        ASSERT_TRUE(f->isOpen()) << c.path.toStdString() << ": " << f->errorString().toStdString();
        EXPECT_EQ(f->kind(), c.kind) << c.path.toStdString();
    }
    FileForReading f(regular);
    EXPECT_EQ(f.size(), 5);
    EXPECT_EQ(f.file().readAll(), QByteArray("12345"));
}

TEST(FileForReading, AMissingFileSaysWhy)
{
    FileForReading f(QStringLiteral("/nonexistent/file"));
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.errorString(), QString::fromLocal8Bit(std::strerror(ENOENT)));
}

} // namespace
