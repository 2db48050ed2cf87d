#pragma once
// The pages of README.md and docs/, read as the tests of these pages need them: their fenced
// blocks, their links and their headings' anchors.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

struct MarkdownPage {
    QString path; // relative to the source tree, as "docs/print.md"
    QString text;
};

struct FencedBlock {
    QString info; // what follows the opening fence: "sh", "text", "json file=slip.json"
    QString body; // its lines, each ending in a newline
    int line;     // of the opening fence, from 1
};

inline QString sourceTree() { return QStringLiteral(TAROK_SOURCE_DIR); }

inline QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

inline std::vector<MarkdownPage> markdownPages()
{
    std::vector<MarkdownPage> pages;
    pages.push_back({QStringLiteral("README.md"), readText(sourceTree() + QStringLiteral("/README.md"))});
    const QDir docs(sourceTree() + QStringLiteral("/docs"));
    for (const QString& name : docs.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        pages.push_back({QStringLiteral("docs/") + name, readText(docs.filePath(name))});
    return pages;
}

// Blocks opened by three backticks at the start of a line; the body keeps its lines as written.
inline std::vector<FencedBlock> fencedBlocks(const QString& text)
{
    std::vector<FencedBlock> blocks;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (!lines[i].startsWith(QLatin1String("```")))
            continue;
        FencedBlock b{lines[i].mid(3).trimmed(), QString(), i + 1};
        for (++i; i < lines.size() && !lines[i].startsWith(QLatin1String("```")); ++i)
            b.body += lines[i] + QLatin1Char('\n');
        blocks.push_back(b);
    }
    return blocks;
}

struct ProseLine {
    int line; // from 1
    QString text;
};

// The lines outside fenced and indented blocks: where headings and links are.
inline std::vector<ProseLine> proseLines(const QString& text)
{
    std::vector<ProseLine> prose;
    bool fenced = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QLatin1String("```"))) {
            fenced = !fenced;
            continue;
        }
        if (!fenced && !lines[i].startsWith(QLatin1String("    ")))
            prose.push_back({i + 1, lines[i]});
    }
    return prose;
}

inline QString proseOf(const QString& text)
{
    QString prose;
    for (const ProseLine& l : proseLines(text))
        prose += l.text + QLatin1Char('\n');
    return prose;
}

// A heading's anchor as the pages' viewers make it: small letters, blanks to hyphens,
// punctuation other than hyphens and underscores dropped.
inline QString anchorOf(const QString& heading)
{
    QString a;
    for (const QChar c : heading.trimmed().toLower()) {
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            a += c;
        else if (c == QLatin1Char(' '))
            a += QLatin1Char('-');
    }
    return a;
}

inline QStringList anchorsOf(const QString& text)
{
    QStringList anchors;
    static const QRegularExpression heading(QStringLiteral("^#{1,6} +(.+)$"), QRegularExpression::MultilineOption);
    for (auto m = heading.globalMatch(proseOf(text)); m.hasNext();)
        anchors << anchorOf(m.next().captured(1));
    return anchors;
}
