// The controls docs/window-script.md lists for each window are there, under their names and
// captions: each window is opened as a script opens it, over the stand-in's sample data, and
// every name of its table is looked up in it. A control renamed in a window fails here.
#include "MarkdownPages.h"
#include "frame/Library.h"
#include "frame/U_Erro.h"
#include "platform/db/DatabaseError.h"
#include "platform/ui/Caption.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/GridDBTableView.h"
#include "pricerelease/U_LiberacaoPrecoDetalhe.h"
#include "pricerelease/U_LiberacaoPrecoProduto.h"
#include "tests/pricerelease/ListaLiberacaoFixture.h"
#include "tests/support/ModalScript.h"
#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMap>
#include <QTest>

namespace {

using tarok::test::ModalScript;

struct ListedControl {
    QString name;
    QString caption; // of the first control of its row; empty where the page gives none
    int line;
};

struct ListedWindow {
    QString name;
    QString caption;
    QList<ListedControl> controls;
};

// The windows of the page's section "The windows' controls": a heading "### `NAME`: Caption"
// each, and a table whose rows begin with the controls' names and end with the caption.
QMap<QString, ListedWindow> listedWindows()
{
    QMap<QString, ListedWindow> windows;
    const QStringList lines = readText(sourceTree() + QStringLiteral("/docs/window-script.md")).split(QLatin1Char('\n'));
    static const QRegularExpression heading(QStringLiteral("^### `(\\w+)`: (.+)$"));
    static const QRegularExpression name(QStringLiteral("`(\\w+)`"));
    bool inSection = false;
    QString window;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QLatin1String("## ")))
            inSection = line == QLatin1String("## The windows' controls");
        if (!inSection)
            continue;
        if (const auto m = heading.match(line); m.hasMatch()) {
            window = m.captured(1);
            windows[window] = {window, m.captured(2).trimmed(), {}};
            continue;
        }
        if (window.isEmpty() || !line.startsWith(QLatin1String("| `")))
            continue;
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 5)
            continue;
        bool first = true;
        for (auto m = name.globalMatch(cells[1]); m.hasNext(); first = false)
            windows[window].controls << ListedControl{m.next().captured(1), first ? cells[3].trimmed() : QString(), i + 1};
    }
    return windows;
}

// The sheet's grid columns as the page's table under "#### The sheet's grid" gives them, left
// to right: a caption each ("(no caption)" for none), the first where a column has two.
QStringList listedGridColumns()
{
    QStringList columns;
    const QStringList lines = readText(sourceTree() + QStringLiteral("/docs/window-script.md")).split(QLatin1Char('\n'));
    const qsizetype start = lines.indexOf(QStringLiteral("#### The sheet's grid"));
    for (qsizetype i = start + 1; start >= 0 && i < lines.size() && !lines[i].startsWith(QLatin1Char('#')); ++i) {
        if (!lines[i].startsWith(QLatin1String("| column |")))
            continue;
        for (qsizetype row = i + 2; row < lines.size() && lines[row].startsWith(QLatin1Char('|')); ++row)
            columns << lines[row].split(QLatin1Char('|')).value(1).trimmed().section(QStringLiteral(", or "), 0, 0);
        break;
    }
    return columns;
}

// What a person reads for a control: a button's or an action's text without its mnemonic,
// else the label tied to it.
QString captionOf(QObject* control)
{
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        text = b->text();
    else if (auto* a = qobject_cast<QAction*>(control))
        text = a->text();
    else if (auto* w = qobject_cast<QWidget*>(control))
        return tarok::ui::CaptionOf(w);
    return text.remove(QLatin1Char('&'));
}

class WindowControls : public tarok::test::ListaLiberacaoFixture {
protected:
    void SetUp() override
    {
        ListaLiberacaoFixture::SetUp();
        hostExec("SELECT tarok_pkg_tarok_set_empresa(1)");
        listed = listedWindows();
        abreLista();
    }

    // The window as the page lists it: its caption, and each control by name and caption.
    void confere(QWidget* window)
    {
        const QString name = window->objectName();
        ASSERT_TRUE(listed.contains(name)) << "docs/window-script.md lists no window " << name.toStdString();
        const ListedWindow& w = listed.take(name);
        EXPECT_EQ(window->windowTitle().trimmed(), w.caption) << name.toStdString();
        EXPECT_FALSE(w.controls.isEmpty()) << name.toStdString();
        for (const ListedControl& c : w.controls) {
            const std::string where = "docs/window-script.md:" + std::to_string(c.line) + ": " + name.toStdString()
                + " " + c.name.toStdString();
            QObject* control = window->findChild<QObject*>(c.name);
            EXPECT_NE(control, nullptr) << where << ": no such control";
            if (control && !c.caption.isEmpty())
                EXPECT_EQ(captionOf(control), c.caption) << where;
        }
    }

    QMap<QString, ListedWindow> listed;
};

TEST_F(WindowControls, EveryListedControlIsInItsWindow)
{
    confere(lista.get());
    // The editor, its search; the sheet, its standard products; the filter; the error window.
    ModalScript editor({[&](QWidget* w) {
        confere(w);
        // The clients searched are the representative's.
        auto* e = tarok::pricerelease::F_LiberacaoPrecoDetalhe.data();
        e->DBEdit3->setFocus();
        QTest::keyClicks(e->DBEdit3, QStringLiteral("2001"));
        QTest::keyClick(e->DBEdit3, Qt::Key_Tab);
        QTest::mouseClick(e->SpeedButton8, Qt::LeftButton);
    },
        [&](QWidget* search) { confere(search); }});
    QTest::mouseClick(lista->B_Novo, Qt::LeftButton);
    EXPECT_EQ(editor.shown, 2);

    ModalScript sheet({[&](QWidget* w) {
        confere(w);
        // The grid's columns are the page's, in its order.
        QStringList columns;
        for (const auto& c : w->findChild<tarok::ui::GridDBTableView*>(QStringLiteral("DTVProduto"))->columns())
            columns << (c.caption.isEmpty() ? QStringLiteral("(no caption)") : c.caption);
        EXPECT_EQ(columns, listedGridColumns()) << "docs/window-script.md, The sheet's grid";
        QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("b_produtos")), Qt::LeftButton);
    },
        [&](QWidget* standard) { confere(standard); }});
    tarok::pricerelease::registerPlanilhaLiberacao();
    QTest::mouseClick(lista->SpeedButton1, Qt::LeftButton);
    tarok::pricerelease::setPlanilhaLiberacao({});
    EXPECT_EQ(sheet.shown, 2);

    // A criteria row holds the row's controls.
    ModalScript filter({[&](QWidget* w) {
        QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("DBNavigator1Insert")), Qt::LeftButton);
        confere(w);
    }});
    QTest::mouseClick(lista->B_Filtro, Qt::LeftButton);
    EXPECT_EQ(filter.shown, 1);

    ModalScript error({[&](QWidget* w) { confere(w); }});
    tarok::frame::F_Erro->Translate(
        tarok::db::ConversionError(QStringLiteral("abc"), QStringLiteral("floating point"), QStringLiteral("PRECO_LIBERADO")));
    EXPECT_EQ(error.shown, 1);

    // Every window the page lists was opened.
    EXPECT_TRUE(listed.isEmpty()) << "not opened: " << QStringList(listed.keys()).join(QStringLiteral(", ")).toStdString();
}

} // namespace
