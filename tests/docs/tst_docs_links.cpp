// Every link between the pages of README.md and docs/ reaches its file and, where it names
// one, its heading; the host's help names pages that are there.
#include "MarkdownPages.h"
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Link {
    QString page; // relative to the tree the pages are in
    int line;
    QString target;
};

std::vector<Link> linksOf(const std::vector<MarkdownPage>& pages)
{
    std::vector<Link> found;
    static const QRegularExpression codeSpan(QStringLiteral("`[^`\\n]*`"));
    static const QRegularExpression markdownLink(QStringLiteral("\\]\\(([^)\\s]+)\\)"));
    static const QRegularExpression image(QStringLiteral("<img [^>]*src=\"([^\"]+)\""));
    for (const MarkdownPage& page : pages)
        for (const ProseLine& l : proseLines(page.text)) {
            const QString prose = QString(l.text).replace(codeSpan, QString());
            for (const QRegularExpression* re : {&markdownLink, &image})
                for (auto m = re->globalMatch(prose); m.hasNext();)
                    found.push_back({page.path, l.line, m.next().captured(1)});
        }
    return found;
}

// "PAGE:LINE: TARGET: what is wrong" for every link of the pages, under ROOT, that reaches no
// file or no heading of it; every one, not the first alone.
QStringList brokenLinks(const QString& root, const std::vector<MarkdownPage>& pages)
{
    QHash<QString, QStringList> anchors; // of each file, read once; a page's own as it is held
    for (const MarkdownPage& p : pages)
        anchors.insert(QDir::cleanPath(root + QLatin1Char('/') + p.path), anchorsOf(p.text));
    QStringList broken;
    for (const Link& l : linksOf(pages)) {
        if (l.target.startsWith(QLatin1String("http://")) || l.target.startsWith(QLatin1String("https://")))
            continue;
        const QString file = l.target.section(QLatin1Char('#'), 0, 0);
        const QString anchor = l.target.section(QLatin1Char('#'), 1);
        const QString pageFolder = QFileInfo(root + QLatin1Char('/') + l.page).path();
        const QString path = file.isEmpty() ? root + QLatin1Char('/') + l.page : QDir(pageFolder).filePath(file);
        const QString where = QStringLiteral("%1:%2: %3").arg(l.page).arg(l.line).arg(l.target);
        if (!file.isEmpty() && !QFileInfo::exists(path))
            broken << where + QStringLiteral(": no such file");
        else if (!anchor.isEmpty()) {
            const QString canonical = QDir::cleanPath(path);
            if (!anchors.contains(canonical))
                anchors.insert(canonical, anchorsOf(readText(canonical)));
            if (!anchors.value(canonical).contains(anchor))
                broken << where + QStringLiteral(": no such heading");
        }
    }
    return broken;
}

TEST(DocsLinks, EveryLinkReachesItsFileAndHeading)
{
    const std::vector<MarkdownPage> pages = markdownPages();
    EXPECT_GT(linksOf(pages).size(), 50u);
    const QStringList broken = brokenLinks(sourceTree(), pages);
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QLatin1Char('\n')).toStdString();
}

// A page with broken links names each of them with its line, whatever comes before it, and
// passes over a sound link, one in a code span or in a fenced block.
TEST(DocsLinks, EveryBrokenLinkIsNamedWithItsLine)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("docs")));
    QFile other(root.path() + QStringLiteral("/docs/other.md"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("# Other\n\n## Its part\n");
    other.close();
    const std::vector<MarkdownPage> pages{{QStringLiteral("docs/page.md"),
        QStringLiteral("# Page\n"
                       "[gone](gone.md) and [sound](other.md#its-part)\n"
                       "`[code](gone.md)`\n"
                       "```text\n[fenced](gone.md)\n```\n"
                       "[no part](other.md#its-par) [here](#page) [not here](#pag)\n")}};
    EXPECT_EQ(brokenLinks(root.path(), pages),
              QStringList({QStringLiteral("docs/page.md:2: gone.md: no such file"),
                           QStringLiteral("docs/page.md:7: other.md#its-par: no such heading"),
                           QStringLiteral("docs/page.md:7: #pag: no such heading")}));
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
