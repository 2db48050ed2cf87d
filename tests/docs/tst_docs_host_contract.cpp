// The declarations docs/library.md gives a host are the library's own: the page's block is
// compiled after the library's header, as C++ and as C, so that a declaration that differs
// from an export's (its result, an argument's type, a missing argument) does not compile;
// the library's definitions include that header, so it is theirs; and
// it declares every export of the export tables, once, and nothing else.
#include "MarkdownPages.h"
#include "frame/LibraryExports.h"
#include "printing/PrintExports.h"
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString page = QStringLiteral("docs/library.md");

FencedBlock declarations()
{
    for (const FencedBlock& b : fencedBlocks(readText(sourceTree() + QLatin1Char('/') + page)))
        if (b.info == QLatin1String("c exports"))
            return b;
    return {QString(), QString(), 0};
}

QStringList declaredNames(const QString& body)
{
    static const QRegularExpression declaration(QStringLiteral("^\\s*void\\s+(\\w+)\\s*\\("),
                                                QRegularExpression::MultilineOption);
    QStringList names;
    for (auto it = declaration.globalMatch(body); it.hasNext();)
        names << it.next().captured(1);
    return names;
}

// What the compiler says of the page's block after the library's header; empty when it
// compiles.
QString compile(const QString& compiler, const QStringList& language, const FencedBlock& block)
{
    QTemporaryDir tmp;
    const QString file = tmp.filePath(QStringLiteral("declarations.h"));
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write ") + file;
    // In C++ the page's functions have C linkage as the library's do: one that differs is a
    // conflicting declaration, not an overload.
    const bool cxx = language.contains(QStringLiteral("c++"));
    f.write(QStringLiteral("#include \"frame/HostContract.h\"\n%1#line %2 \"%3\"\n%4%5")
                .arg(cxx ? QStringLiteral("extern \"C\" {\n") : QString())
                .arg(block.line + 1)
                .arg(page, block.body, cxx ? QStringLiteral("}\n") : QString())
                .toUtf8());
    f.close();
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(compiler, language + QStringList{QStringLiteral("-fsyntax-only"), QStringLiteral("-Werror"),
                                             QStringLiteral("-I") + sourceTree(), file});
    if (!p.waitForFinished(60000))
        return compiler + QStringLiteral(" did not finish");
    const QString out = QString::fromUtf8(p.readAll());
    return p.exitCode() == 0 ? QString() : out.isEmpty() ? QStringLiteral("failed") : out;
}

TEST(DocsHostContract, ThePageHasTheDeclarations)
{
    EXPECT_FALSE(declarations().body.isEmpty()) << page.toStdString() << ": no block ```c exports";
}

TEST(DocsHostContract, EachDeclarationIsTheLibrarysOwn)
{
    const FencedBlock block = declarations();
    ASSERT_FALSE(block.body.isEmpty());
    EXPECT_EQ(compile(QStringLiteral(TAROK_CXX_COMPILER), {QStringLiteral("-x"), QStringLiteral("c++"),
                                                           QStringLiteral("-std=c++20")}, block), QString())
        << "as C++";
    EXPECT_EQ(compile(QStringLiteral(TAROK_C_COMPILER), {QStringLiteral("-x"), QStringLiteral("c"),
                                                         QStringLiteral("-std=c11")}, block), QString())
        << "as C";
}

TEST(DocsHostContract, EveryExportIsDeclaredOnceAndNothingElse)
{
    const QStringList onPage = declaredNames(declarations().body);
    QStringList exports;
#define TAROK_NAME_OF(name) exports << QStringLiteral(#name);
    TAROK_FRAME_EXPORTS(TAROK_NAME_OF)
#undef TAROK_NAME_OF
    for (const auto& e : tarok::printing::PrintExportNames)
        exports << QString::fromLatin1(e.name);
    for (const QString& name : exports)
        EXPECT_EQ(onPage.count(name), 1) << page.toStdString() << " declares " << name.toStdString() << " "
                                         << onPage.count(name) << " times";
    for (const QString& name : onPage)
        EXPECT_TRUE(exports.contains(name)) << page.toStdString() << " declares " << name.toStdString()
                                            << ", which the library does not export";
}

} // namespace
