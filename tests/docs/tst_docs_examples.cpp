// Every shell example of README.md and docs/ that names tarok-host runs, each in a fresh
// folder, and prints what its page says it prints: the text block right after it (see
// docs/README.md, "The examples").
#include "MarkdownPages.h"
#include "tests/support/QtEnvironmentNotes.h"
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Example {
    QString page;
    int line;
    QString script;
    QString expected;
    std::vector<std::pair<QString, QString>> files; // name, contents: the file blocks above it
    bool hasExpected;
};

std::vector<Example> examples()
{
    std::vector<Example> found;
    static const QRegularExpression fileInfo(QStringLiteral("^\\w+ +file=(\\S+)$"));
    for (const MarkdownPage& page : markdownPages()) {
        const std::vector<FencedBlock> blocks = fencedBlocks(page.text);
        std::vector<std::pair<QString, QString>> files;
        for (size_t i = 0; i < blocks.size(); ++i) {
            const FencedBlock& b = blocks[i];
            if (const auto m = fileInfo.match(b.info); m.hasMatch()) {
                std::erase_if(files, [&](const auto& f) { return f.first == m.captured(1); });
                files.emplace_back(m.captured(1), b.body);
                continue;
            }
            if (b.info != QLatin1String("sh") || !b.body.contains(QLatin1String("tarok-host")))
                continue;
            const bool hasExpected = i + 1 < blocks.size() && blocks[i + 1].info == QLatin1String("text");
            found.push_back({page.path, b.line, b.body, hasExpected ? blocks[i + 1].body : QString(), files, hasExpected});
        }
    }
    return found;
}

// `...` alone on a line of the expected text stands for any number of lines.
bool linesMatch(const QStringList& want, int w, const QStringList& got, int g)
{
    if (w == want.size())
        return g == got.size();
    if (want[w] == QLatin1String("...")) {
        for (int skip = g; skip <= got.size(); ++skip)
            if (linesMatch(want, w + 1, got, skip))
                return true;
        return false;
    }
    return g < got.size() && want[w] == got[g] && linesMatch(want, w + 1, got, g + 1);
}

QProcessEnvironment exampleEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The C locale, and none of the deployment's settings: the pages say what a fresh folder prints.
    for (const QString& name : env.keys())
        if (name == QLatin1String("LANG") || name == QLatin1String("LANGUAGE") || name.startsWith(QLatin1String("LC_"))
            || name.startsWith(QLatin1String("TAROK_")))
            env.remove(name);
    env.insert(QStringLiteral("PATH"), QStringLiteral(TAROK_BINARY_DIR ":") + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Named by its page and line, in place of its bytes.
void PrintTo(const Example& e, std::ostream* os)
{
    *os << (e.page + QLatin1Char(':') + QString::number(e.line)).toStdString();
}

class DocsExample : public ::testing::TestWithParam<Example> {};

TEST_P(DocsExample, PrintsWhatItsPageSays)
{
    const Example& e = GetParam();
    const std::string where = (e.page + QLatin1Char(':') + QString::number(e.line)).toStdString();
    ASSERT_TRUE(e.hasExpected) << where << ": a tarok-host example without the text block of what it prints";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString folder = QDir(tmp.path()).canonicalPath();
    for (const auto& [name, contents] : e.files) {
        QFile f(folder + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(contents.toUtf8());
    }
    // The README's examples run from the source tree, as build/tarok-host.
    ASSERT_TRUE(QFile::link(QStringLiteral(TAROK_BINARY_DIR), folder + QStringLiteral("/build")));
    QProcess shell;
    shell.setProcessEnvironment(exampleEnvironment());
    shell.setWorkingDirectory(folder);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    shell.start(QStringLiteral("bash"), {QStringLiteral("-c"), e.script});
    ASSERT_TRUE(shell.waitForFinished(180000)) << where;
    QString got = withoutQtEnvironmentNotes(QString::fromUtf8(shell.readAll()));
    QString want = e.expected;
    want.replace(QLatin1String("$PWD"), folder);
    QStringList gotLines = got.split(QLatin1Char('\n'));
    QStringList wantLines = want.split(QLatin1Char('\n'));
    EXPECT_TRUE(linesMatch(wantLines, 0, gotLines, 0))
        << where << "\n--- the page says:\n" << want.toStdString() << "--- it printed:\n" << got.toStdString();
}

std::string exampleName(const ::testing::TestParamInfo<Example>& info)
{
    QString name = info.param.page;
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
    return (name + QStringLiteral("_line") + QString::number(info.param.line)).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, DocsExample, ::testing::ValuesIn(examples()), exampleName);

TEST(DocsExamples, EveryCommandHasOne)
{
    // A page of each command shows it at work.
    for (const char* command : {"init-db", "sync", "print", "boleto", "cnab", "soap-registry", "liberacao"}) {
        const QString page = QStringLiteral("docs/%1.md").arg(QLatin1String(command));
        const auto all = examples();
        EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Example& e) { return e.page == page; })) << command;
    }
}

} // namespace
