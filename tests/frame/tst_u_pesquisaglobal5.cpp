/*
 * Tests the search window through its real widgets against a small client table. Open wraps the
 * base SELECT in an outer one with marked places for condition and sort, then blocks until the
 * window closes and returns the chosen row's result column, or null. A ModalScript holds the steps
 * to run meanwhile, one for each call of Open. Afterwards StatementTrace tells which text and
 * bound values were sent to the database. The fixture's tests share one window object, so what is
 * left in its search panel carries over unless it is put back.
 */
#include "frame/Library.h"
#include "frame/U_PesquisaGlobal5.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/StatementTrace.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataGrid.h"
#include "frame/FormatSettings.h"
#include "tests/support/ModalScript.h"
#include "tests/support/NumerosDigitados.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StandInFixture.h"
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace tarok::frame;
using tarok::db::StatementTrace;
using tarok::test::ModalScript;

namespace {

const QString Clientes = QStringLiteral("SELECT CODIGO, NOME, CIDADE FROM TAROK.PESQ_CLIENTE");

// The window's text after a search on NOME with the case mode "Maiúsculas".
QString textoComCondicao(const QString& base, const QString& condicao)
{
    // The base sits in a subselect, so a condition can follow it even if it has clauses of its
    // own. The marker comments are part of the text that is compared.
    return QStringList{"SELECT * FROM (", base, ")", "/* Clausula WHERE */", condicao, "/* Clausula ORDER BY */"}
        .join('\n');
}

class PesquisaGlobal5 : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        hostExec("CREATE TABLE TAROK.PESQ_CLIENTE (CODIGO INTEGER, NOME VARCHAR(40), CIDADE VARCHAR(30))");
        // The rows serve the patterns: two names start with AN, Bruno has mixed case to tell the
        // case modes apart, and O'BRIEN carries a quote.
        const QVariantList rows[] = {{1, "ANA", "Bauru"}, {2, "ANTONIO", "Bauru"}, {3, "Bruno", "Marilia"},
                                     {4, "O'BRIEN", "Lins"}};
        for (const QVariantList& r : rows)
            hostExec("INSERT INTO TAROK.PESQ_CLIENTE (CODIGO, NOME, CIDADE) VALUES (?, ?, ?)", r);
        StatementTrace::clear();
        w = F_PesquisaGlobal5;
        ASSERT_NE(w, nullptr);
    }
    // Types into the search text and presses Enter there.
    static void procura(TF_PesquisaGlobal5* w, const QString& texto)
    {
        // Selecting everything first makes the typed keys replace text left by an earlier search.
        // If the search finds exactly one row, the window confirms itself during the Enter, so a
        // caller can go on working in it only when it expects another count.
        w->Word_Search->setFocus();
        w->Word_Search->selectAll();
        QTest::keyClicks(w->Word_Search, texto);
        QTest::keyClick(w->Word_Search, Qt::Key_Return);
    }
    static tarok::db::TracedStatement ultima()
    {
        const auto all = StatementTrace::statements();
        return all.isEmpty() ? tarok::db::TracedStatement{} : all.last();
    }
    TF_PesquisaGlobal5* w = nullptr;
};

TEST_F(PesquisaGlobal5, OneHitConfirmsAtOnceAndReturnsTheResultColumn)
{
    ModalScript script({[&](QWidget*) {
        EXPECT_EQ(w->ComboBox1->currentText(), "NOME");
        EXPECT_EQ(w->ComboBox2->currentText(), "Iniciado");
        procura(w, "bru");
    }});
    // The numbers after the base start with the result column and the default search field, both
    // counted from 1: the result comes from CODIGO, the search runs on NOME. The typed bru is
    // bound as BRU% and compared with the capitals of NOME, so Bruno matches.
    const QVariant r = w->Open(Clientes, 1, 2, 1, pgWordSearch, "");
    EXPECT_EQ(r.toInt(), 3);
    const auto s = ultima();
    EXPECT_EQ(s.sql, textoComCondicao(Clientes, "WHERE Upper(\"NOME\") LIKE :WordSearch"));
    ASSERT_EQ(s.binds.size(), 1);
    EXPECT_EQ(s.binds[0].second.toString(), "BRU%");
    EXPECT_FALSE(w->query().Active());
}

TEST_F(PesquisaGlobal5, SeveralHitsStayOnTheFirstRowAndTwoSearchesLeaveOneCondition)
{
    ModalScript script({[&](QWidget* window) {
        // A% and AN% both match ANA and ANTONIO, and two hits keep the window open. The second
        // search replaces the condition of the first, as the single marker checked below shows.
        procura(w, "a");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(w->query().RecordCount(), 2);
        EXPECT_EQ(w->query().RecNo(), 1);
        procura(w, "an");
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(w->DBGrid1->hasFocus(), false); // stopped on several hits: no focus move
        QTest::keyClick(window, Qt::Key_Escape);
    }});
    EXPECT_TRUE(w->Open(Clientes, 1, 2, 1, pgWordSearch, "").isNull());
    const auto s = ultima();
    EXPECT_EQ(s.sql.count("/* Clausula WHERE */"), 1);
    EXPECT_EQ(s.sql, textoComCondicao(Clientes, "WHERE Upper(\"NOME\") LIKE :WordSearch"));
    EXPECT_EQ(s.binds[0].second.toString(), "AN%");
}

TEST_F(PesquisaGlobal5, ATypedQuoteIsBoundNeverPasted)
{
    ModalScript script({[&](QWidget*) {
        w->ComboBox2->setCurrentText("Contendo");
        procura(w, " o'b ");
    }});
    // Result column 2 makes Open return the name. The typed text is trimmed, put in capitals and
    // bound as %O'B%, so the quote does not appear in the SQL.
    EXPECT_EQ(w->Open(Clientes, 2, 2, 1, pgWordSearch, "").toString(), "O'BRIEN");
    const auto s = ultima();
    EXPECT_FALSE(s.sql.contains("O'B"));
    EXPECT_EQ(s.binds[0].second.toString(), "%O'B%");
}

TEST_F(PesquisaGlobal5, CaseModesAndOperatorsShapeTheCondition)
{
    struct Case { const char* radio; const char* op; const char* typed; const char* line; const char* bound; int hits; };
    // The case mode acts on both sides, on the column through Upper or Lower and on the typed
    // text. NO becomes %no and fits just bruno, since antonio ends in nio. RadioIdentico leaves
    // both sides alone, so BRUNO misses Bruno, and <> ANA leaves the other 3 rows.
    const Case cases[] = {
        {"RadioMinuscula", "Finalizado", "NO", "WHERE Lower(\"NOME\") LIKE :WordSearch", "%no", 1},
        {"RadioIdentico", "=", "Bruno", "WHERE \"NOME\" = :WordSearch", "Bruno", 1},
        {"RadioIdentico", "=", "BRUNO", "WHERE \"NOME\" = :WordSearch", "BRUNO", 0},
        {"RadioMaiuscula", "<>", "ana", "WHERE Upper(\"NOME\") <> :WordSearch", "ANA", 3},
    };
    for (const Case& c : cases) {
        ModalScript script({[&](QWidget*) {
            w->findChild<QRadioButton*>(c.radio)->setChecked(true);
            w->ComboBox2->setCurrentText(c.op);
            procura(w, c.typed);
            // Only a single hit confirms by itself. With 0 or 3 rows the window is still open, so
            // the count can be read, and the cancel makes Open return null.
            if (c.hits != 1) {
                EXPECT_EQ(w->query().RecordCount(), c.hits) << c.line;
                w->B_Cancela->click();
            }
        }});
        const QVariant r = w->Open(Clientes, 1, 2, 1, pgWordSearch, "");
        EXPECT_EQ(r.isNull(), c.hits != 1) << c.line;
        EXPECT_EQ(ultima().sql, textoComCondicao(Clientes, c.line));
        EXPECT_EQ(ultima().binds[0].second.toString(), c.bound);
    }
    w->RadioMaiuscula->setChecked(true);
}

TEST_F(PesquisaGlobal5, TitleClicksKeepTheConditionAndReplaceTheSort)
{
    // Aims at the middle of the title in viewport coordinates, so that the click lands inside the
    // section and not on its border, where a header view starts a resize.
    auto clicaTitulo = [&](int coluna) {
        QHeaderView* h = w->DBGrid1->horizontalHeader();
        const int x = h->sectionViewportPosition(coluna) + h->sectionSize(coluna) / 2;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, h->height() / 2));
    };
    ModalScript script({[&](QWidget*) {
        procura(w, "an");
        clicaTitulo(2);
        EXPECT_EQ(ultima().sql, textoComCondicao(Clientes, "WHERE Upper(\"NOME\") LIKE :WordSearch")
                                    + "\nORDER BY \"CIDADE\"");
        EXPECT_EQ(ultima().binds[0].second.toString(), "AN%");
        clicaTitulo(0);
        EXPECT_EQ(ultima().sql, textoComCondicao(Clientes, "WHERE Upper(\"NOME\") LIKE :WordSearch")
                                    + "\nORDER BY \"CODIGO\"");
        EXPECT_EQ(w->query().RecordCount(), 2);
    }});
    w->Open(Clientes, 1, 2, 1, pgWordSearch, "");
}

TEST_F(PesquisaGlobal5, OrderFieldSortsFirstAndEmptyAddsNothing)
{
    QStringList nomes;
    ModalScript script({[&](QWidget*) {
                            for (w->query().First(); !w->query().Eof(); w->query().Next())
                                nomes << w->query().FieldByName("NOME").AsString();
                        },
                        [&](QWidget*) {}});
    w->Open(Clientes, 1, 2, 1, pgSingle, " NOME ");
    // The first statement is the one of the opening, because SetUp ends by clearing the trace. The
    // order field is trimmed and quoted, and with nothing searched the place for the condition
    // stays empty.
    EXPECT_EQ(StatementTrace::statements().first().sql,
              QStringList({"SELECT * FROM (", Clientes, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                           "ORDER BY \"NOME\""}).join('\n'));
    EXPECT_EQ(nomes, (QStringList{"ANA", "ANTONIO", "Bruno", "O'BRIEN"}));
    StatementTrace::clear();
    w->Open(Clientes, 1, 2, 1, pgSingle, "");
    // Looks for the opening quote as well, since the marker comment itself contains ORDER BY.
    EXPECT_FALSE(StatementTrace::statements().first().sql.contains("ORDER BY \""));
}

TEST_F(PesquisaGlobal5, EveryWayOutButOkReturnsNull)
{
    const std::function<void(QWidget*)> saidas[] = {
        [](QWidget* win) { QTest::keyClick(win, Qt::Key_Escape); },
        [&](QWidget*) { w->B_Cancela->click(); },
        [](QWidget* win) { win->close(); },
    };
    for (const auto& saida : saidas) {
        ModalScript script({saida});
        EXPECT_TRUE(w->Open(Clientes, 1, 1, 1, pgSingle, "").isNull());
    }
}

TEST_F(PesquisaGlobal5, GridConfirmsWithEnterAndDoubleClick)
{
    struct Case { bool doubleClick; int row; int expected; };
    for (const Case c : {Case{false, 1, 2}, Case{true, 2, 3}}) {
        ModalScript script({[&](QWidget* win) {
            w->DBGrid1->setFocus();
            // Rows count from 0, so row 1 holds code 2. The current cell is in the NOME column,
            // yet CODIGO comes back: the result column decides, not the cell.
            w->DBGrid1->setCurrentIndex(w->DBGrid1->model()->index(c.row, 1));
            if (c.doubleClick)
                emit w->DBGrid1->doubleClicked(w->DBGrid1->currentIndex());
            else
                QTest::keyClick(win, Qt::Key_Return);
        }});
        // The base sorts its own rows so that a row number means a known client.
        EXPECT_EQ(w->Open(Clientes + " ORDER BY CODIGO", 1, 1, 1, pgSingle, "").toInt(), c.expected);
    }
}

TEST_F(PesquisaGlobal5, F3SearchesInTheWordSearchStyleOnly)
{
    ModalScript script({[&](QWidget* win) {
                            QTest::keyClicks(w->Word_Search, "bru");
                            w->DBGrid1->setFocus();
                            QTest::keyClick(win, Qt::Key_F3);
                        },
                        [&](QWidget* win) {
                            // Opening has run a statement of its own, so the trace is cleared
                            // right before the key to see whether F3 adds one.
                            StatementTrace::clear();
                            QTest::keyClick(win, Qt::Key_F3);
                            EXPECT_TRUE(StatementTrace::statements().isEmpty());
                            EXPECT_TRUE(win->isVisible());
                        }});
    EXPECT_EQ(w->Open(Clientes, 1, 2, 1, pgWordSearch, "").toInt(), 3);
    EXPECT_TRUE(w->Open(Clientes, 1, 2, 1, pgSingle, "").isNull());
    w->Word_Search->clear();
}

TEST_F(PesquisaGlobal5, RowIdIsHiddenAndLeavesTheFieldList)
{
    ModalScript script({[&](QWidget*) {
        EXPECT_EQ(w->ComboBox1->count(), 2);
        EXPECT_EQ(w->ComboBox1->itemText(0), "CODIGO");
        EXPECT_EQ(w->ComboBox1->currentText(), "CODIGO"); // DefaultField 2 counted the ROWID
        // ROWID stays in the grid as hidden column 0, while the field list drops it, so list
        // position 0 corresponds to grid column 1.
        ASSERT_EQ(w->DBGrid1->columns().size(), 3);
        EXPECT_TRUE(w->DBGrid1->isColumnHidden(0));
        EXPECT_FALSE(w->DBGrid1->isColumnHidden(1));
    }});
    w->Open("SELECT ROWID, CODIGO, NOME FROM TAROK.PESQ_CLIENTE", 2, 2, 4, pgWordSearch, "");
}

TEST_F(PesquisaGlobal5, SearchPanelStateCarriesOverToTheNextUse)
{
    ModalScript script({[&](QWidget*) {
                            w->RadioMinuscula->setChecked(true);
                            QTest::keyClicks(w->Word_Search, "xyz");
                            EXPECT_TRUE(w->B_Localiza->isEnabled());
                        },
                        [&](QWidget*) {
                            EXPECT_EQ(w->Word_Search->text(), "xyz");
                            EXPECT_EQ(w->Word_Search->selectedText(), "xyz");
                            EXPECT_TRUE(w->Word_Search->hasFocus());
                            EXPECT_TRUE(w->RadioMinuscula->isChecked());
                            EXPECT_TRUE(w->B_Localiza->isEnabled());
                            QDir().mkpath(QString(TAROK_BINARY_DIR) + "/screenshots");
                            w->grab().save(QString(TAROK_BINARY_DIR) + "/screenshots/search_window.png");
                        },
                        [&](QWidget*) {
                            EXPECT_FALSE(w->Panel1->isVisible());
                            EXPECT_FALSE(w->Pesquisar1->isEnabled());
                            EXPECT_TRUE(w->DBGrid1->hasFocus());
                        }});
    w->Open(Clientes, 1, 2, 3, pgWordSearch, "");
    w->Open(Clientes, 1, 2, 3, pgWordSearch, "");
    w->Open(Clientes, 1, 2, 3, pgSingle, "");
    // Other tests use the same window, so the text and the case mode are put back for them.
    w->Word_Search->clear();
    w->RadioMaiuscula->setChecked(true);
}

TEST_F(PesquisaGlobal5, FailedSearchIsReportedAndLeavesTheWindowOpenAndEmpty)
{
    QStringList reported;
    // An error raised while the window handles a key goes to this handler and does not come out of
    // Open. The handler refers to the local list, so it is removed at the end.
    tarok::ui::Application::instance().setOnException([&](const std::exception& e) { reported << e.what(); });
    ModalScript script({[&](QWidget* win) {
        // Renaming the table under the open window makes the search fail in the database. It is
        // renamed back before the second search, which finds ANA in the same window with a single
        // condition, so the failed attempt left nothing behind in the text.
        hostExec("ALTER TABLE TAROK.PESQ_CLIENTE RENAME TO PESQ_CLIENTE_FORA");
        procura(w, "ana");
        EXPECT_EQ(reported.size(), 1);
        EXPECT_TRUE(win->isVisible());
        EXPECT_FALSE(w->query().Active());
        EXPECT_EQ(w->DBGrid1->model()->rowCount(), 0);
        hostExec("ALTER TABLE TAROK.PESQ_CLIENTE_FORA RENAME TO PESQ_CLIENTE");
        procura(w, "ana");
    }});
    EXPECT_EQ(w->Open(Clientes, 1, 2, 1, pgWordSearch, "").toInt(), 1);
    EXPECT_EQ(ultima().sql.count("/* Clausula WHERE */"), 1);
    tarok::ui::Application::instance().setOnException({});
    w->Word_Search->clear();
}

// A number searched in a number column is read as the person's locale writes it and bound
// as programs write it; a thousands mark that could be the decimal one is refused in the
// error window, naming the text and the field, and nothing is searched.
TEST_F(PesquisaGlobal5, TypedNumbersMeanOneNumberOrAreRefused)
{
    QStringList reported;
    tarok::ui::Application::instance().setOnException([&](const std::exception& e) { reported << e.what(); });
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale eua(QLocale::English, QLocale::UnitedStates);
    // In Brazil 1.234,5 is clear, as the comma settles which mark is the decimal one, and is bound
    // as 1234.5. There 1.234 alone could mean 1234 or a fraction and is refused, as is 1,234 under
    // the United States locale. With Iniciado the text is a pattern and goes through as typed,
    // plus its %.
    const struct {
        QLocale locale;
        const char* op;
        const char* typed;
        const char* bound; // null: refused
    } cases[] = {
        {brasil, "=", "3", "3"},        {brasil, "=", "3,0", "3.0"},  {brasil, "<", "1.234,5", "1234.5"},
        {brasil, "=", "1.234", nullptr}, {brasil, ">", "0.5", nullptr}, {eua, "=", "3.0", "3.0"},
        {eua, "=", "1,234", nullptr},    {brasil, "Iniciado", "1.2", "1.2%"}, // a pattern is text
    };
    // Puts the Brazilian separators back in its destructor, so that this happens also when an
    // ASSERT leaves the test early.
    struct Restaura {
        QLocale locale;
        ~Restaura() { applyLocaleSeparators(locale); }
    } restaura{brasil};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " " + c.op + " under " + c.locale.name().toStdString());
        applyLocaleSeparators(c.locale);
        reported.clear();
        // Cleared before Open, so a refused case leaves just the opening statement, which has no
        // WordSearch in it.
        StatementTrace::clear();
        ModalScript script({[&](QWidget*) {
            w->RadioIdentico->setChecked(true);
            w->ComboBox2->setCurrentText(c.op);
            procura(w, c.typed);
            if (!c.bound) {
                EXPECT_EQ(w->focusWidget(), w->Word_Search) << "left on the text to correct";
                EXPECT_EQ(w->Word_Search->selectedText(), QString::fromUtf8(c.typed));
            }
            w->B_Cancela->click();
        }});
        w->Open(Clientes, 1, 1, 1, pgWordSearch, "");
        ASSERT_EQ(w->ComboBox1->currentText(), "CODIGO");
        if (c.bound) {
            EXPECT_TRUE(reported.isEmpty()) << reported.join('\n').toStdString();
            ASSERT_EQ(ultima().binds.size(), 1);
            // The expected value is text, so 3,0 has to arrive as 3.0 and not shortened to 3.
            EXPECT_EQ(ultima().binds[0].second, QVariant(QString::fromLatin1(c.bound)));
        } else {
            EXPECT_EQ(reported, QStringList{tarok::test::recusa(QString::fromUtf8(c.typed), "CODIGO", c.locale)});
            EXPECT_EQ(ultima().sql.count("WordSearch"), 0) << "nothing searched";
        }
    }
    tarok::ui::Application::instance().setOnException({});
    w->Word_Search->clear();
    w->RadioMaiuscula->setChecked(true);
}

TEST_F(PesquisaGlobal5, RefusedTextFailsBeforeTheWindowShows)
{
    ModalScript script({});
    // The base is run before anything is shown, so the error comes straight out of Open and the
    // script counts no window.
    EXPECT_THROW(w->Open("SELECT NADA FROM TAROK.NAO_EXISTE", 1, 1, 1, pgSingle, ""), tarok::db::DatabaseError);
    EXPECT_EQ(script.shown, 0);
}

TEST(PredicadoPesquisa, OperatorTable)
{
    struct Case { const char* op; const char* condition; const char* value; };
    const Case cases[] = {{"Contendo", "LIKE :WordSearch", "%ab%"}, {"Iniciado", "LIKE :WordSearch", "ab%"},
                          {"Finalizado", "LIKE :WordSearch", "%ab"}, {"=", "= :WordSearch", "ab"},
                          {"<", "< :WordSearch", "ab"},           {"<=", "<= :WordSearch", "ab"},
                          {">", "> :WordSearch", "ab"},           {">=", ">= :WordSearch", "ab"},
                          {"<>", "<> :WordSearch", "ab"}};
    for (const Case& c : cases) {
        // The blanks around ab are trimmed and the % is placed by operator, on both sides, after
        // or before. The comparison operators get none, and the case of the text is left as it is.
        const auto p = Predicado(c.op, "  ab ");
        EXPECT_EQ(p.condicao, c.condition) << c.op;
        EXPECT_EQ(p.valor, c.value) << c.op;
    }
    // An operator outside the table throws, so its text is not carried into the condition.
    EXPECT_THROW(Predicado("= 1 OR 1", "x"), std::invalid_argument);
}

} // namespace
