// Every link between the pages of README.md and docs/ reaches its file and, where it names
// one, its heading; the host's help names pages that are there.
#include "MarkdownPages.h"
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Link {
    QString page;
    QString target;
};

std::vector<Link> links()
{
    std::vector<Link> found;
    static const QRegularExpression codeSpan(QStringLiteral("`[^`\\n]*`"));
    static const QRegularExpression markdownLink(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    static const QRegularExpression image(QStringLiteral("<img [^>]*src=\"([^\"]+)\""));
    for (const MarkdownPage& page : markdownPages()) {
        const QString prose = proseOf(page.text).replace(codeSpan, QString());
        for (const QRegularExpression* re : {&markdownLink, &image})
            for (auto m = re->globalMatch(prose); m.hasNext();)
                found.push_back({page.path, m.next().captured(1)});
    }
    return found;
}

TEST(DocsLinks, EveryLinkReachesItsFileAndHeading)
{
    const std::vector<Link> all = links();
    EXPECT_GT(all.size(), 50u);
    for (const Link& l : all) {
        if (l.target.startsWith(QLatin1String("http://")) || l.target.startsWith(QLatin1String("https://")))
            continue;
        const QString file = l.target.section(QLatin1Char('#'), 0, 0);
        const QString anchor = l.target.section(QLatin1Char('#'), 1);
        const QString pageFolder = QFileInfo(sourceTree() + QLatin1Char('/') + l.page).path();
        const QString path = file.isEmpty() ? sourceTree() + QLatin1Char('/') + l.page : QDir(pageFolder).filePath(file);
        const std::string where = (l.page + QStringLiteral(": ") + l.target).toStdString();
        ASSERT_TRUE(QFileInfo::exists(path)) << where << ": no such file";
        if (!anchor.isEmpty())
            EXPECT_TRUE(anchorsOf(readText(path)).contains(anchor)) << where << ": no such heading";
    }
}

TEST(DocsLinks, EveryPageIsInTheIndex)
{
    const QString index = readText(sourceTree() + QStringLiteral("/docs/README.md"));
    for (const MarkdownPage& page : markdownPages())
        if (page.path.startsWith(QLatin1String("docs/")) && page.path != QLatin1String("docs/README.md"))
            EXPECT_TRUE(index.contains(QStringLiteral("](") + page.path.mid(5) + QLatin1Char(')'))) << page.path.toStdString();
}

// `tarok-host --help` ends with the page of the program; each command's usage with its own.
TEST(DocsLinks, TheHelpNamesPagesThatAreThere)
{
    QProcess host;
    host.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), {QStringLiteral("--help")});
    ASSERT_TRUE(host.waitForFinished(60000));
    const QString help = QString::fromUtf8(host.readAllStandardOutput());
    static const QRegularExpression page(QStringLiteral("^more: (\\S+)$"), QRegularExpression::MultilineOption);
    const auto more = page.match(help);
    ASSERT_TRUE(more.hasMatch()) << help.toStdString();
    EXPECT_TRUE(QFileInfo::exists(sourceTree() + QLatin1Char('/') + more.captured(1))) << more.captured(1).toStdString();
    static const QRegularExpression command(QStringLiteral("^  tarok-host (\\S+)"), QRegularExpression::MultilineOption);
    int commands = 0;
    for (auto m = command.globalMatch(help); m.hasNext(); ++commands) {
        const QString name = m.next().captured(1);
        QProcess usage;
        usage.start(QStringLiteral(TAROK_BINARY_DIR "/tarok-host"), {name, QStringLiteral("--help")});
        ASSERT_TRUE(usage.waitForFinished(60000));
        const auto its = page.match(QString::fromUtf8(usage.readAllStandardOutput()));
        ASSERT_TRUE(its.hasMatch()) << name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(sourceTree() + QLatin1Char('/') + its.captured(1))) << its.captured(1).toStdString();
    }
    EXPECT_EQ(commands, 7);
}

} // namespace
