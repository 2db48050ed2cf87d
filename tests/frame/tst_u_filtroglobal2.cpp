/*
 * Checks how the filter window turns rows of criteria into conditions of a list's query. The rows
 * sit in the window's own criteria query as five text columns; Filtro shows the window, and on OK
 * it puts the conditions between the marker lines of the list's SQL, binds the values by name,
 * runs a trial statement and reopens the list. A refused value or a cancel must leave the list's
 * SQL as it was. The fixture gives every test a small table, an open list query and a new window,
 * and the results are read from the list's SQL, the statement trace and the collected message
 * texts.
 */
#include "frame/U_FiltroGlobal2.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"
#include "platform/db/StatementTrace.h"
#include "platform/db/UpdateSQL.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Abort.h"
#include "tests/support/ModalScript.h"
#include "frame/FormatSettings.h"
#include "tests/support/NumerosDigitados.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/StandInFixture.h"
#include <QComboBox>
#include <array>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace tarok::frame;
using tarok::db::Query;
using tarok::db::StatementTrace;
using tarok::db::UpdateSQL;
using tarok::test::ModalScript;

namespace {

// One criteria row: connector, field, operator, first and second value.
using Linha = std::array<QString, 5>;
// In the order of Linha's elements; preenche pairs the two by index, and CopiaCriterios is tested
// to copy by the same positions.
const QStringList CamposCriterio = {"CONECTOR", "CAMPO", "OPERADOR", "VALOR1", "VALOR2"};

// Empties a criteria query and appends the rows, as the browse window hands them over.
void preenche(Query& criterios, const QList<Linha>& linhas)
{
    // Closing and opening again is what empties it: the criteria select finds no rows, and the
    // appended ones existed in the query's cache alone.
    criterios.Close();
    criterios.Open();
    for (const Linha& l : linhas) {
        criterios.Append();
        for (int c = 0; c < 5; ++c)
            criterios.FieldByName(CamposCriterio[c]).setAsString(l[c]);
        // Completes the record before the next Append starts another, so the rows end up in the
        // order given.
        criterios.Post();
    }
}

// The rows of a criteria query from the first, "conector|campo|operador|valor1|valor2" each.
QStringList le(Query& criterios)
{
    // Moves the query to its end, so a test that depends on the current record has to set it again
    // afterwards. A null field reads as an empty text between the bars.
    QStringList out;
    for (criterios.First(); !criterios.Eof(); criterios.Next()) {
        QStringList campos;
        for (const QString& nome : CamposCriterio)
            campos << criterios.FieldByName(nome).AsString();
        out << campos.join('|');
    }
    return out;
}

// The list's query: its own parameter first, the marker lines at the end.
const QStringList Lista = {"SELECT CODIGO, NOME, CADASTRO",
                           "FROM (SELECT * FROM TAROK.FILTRO_CLIENTE WHERE CIDADE <> :cidade)",
                           "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""};

struct Bound {
    QString sqlLine;
    QVariantList values;
};

// The window works on a list it does not own, so both are held here, and the window is let go
// first wherever the two are replaced or released.
class FiltroGlobal2 : public tarok::test::StandInFixture {
protected:
    void SetUp() override
    {
        StandInFixture::SetUp();
        sync();
        hostExec("CREATE TABLE TAROK.FILTRO_CLIENTE (CODIGO INTEGER, NOME VARCHAR(40), CIDADE VARCHAR(30), CADASTRO DATE)");
        // Row 8 is the one in Ourinhos, which the list's own parameter shuts out, so an unfiltered
        // list shows 5, 6 and 7. Row 6 has a quote in its name, row 7 has no name, and the dates
        // lie on both sides of the turn of a month and a year.
        const QVariantList rows[] = {{5, "ANA", "Bauru", QDate(2024, 1, 10)},
                                     {6, "O'BRIEN", "Lins", QDate(2024, 2, 1)},
                                     {7, QVariant(), "Lins", QDate(2024, 1, 31)},
                                     {8, "CARLOS", "Ourinhos", QDate(2023, 12, 31)}};
        for (const QVariantList& r : rows)
            hostExec("INSERT INTO TAROK.FILTRO_CLIENTE (CODIGO, NOME, CIDADE, CADASTRO) VALUES (?, ?, ?, ?)", r);
        reinicia();
        // Answers message boxes with OK at once; a real box would wait for a person. The texts are
        // kept for the tests to compare.
        tarok::ui::setMessageHandler([this](const tarok::ui::Message& m) {
            mensagens << m.text;
            return int(tarok::ui::mbOK);
        });
    }
    // A fresh list query and filter window.
    void reinicia()
    {
        // The old window goes before the list it may have worked on is replaced. Messages and
        // trace are emptied last, so opening the list does not count as part of a test.
        janela.reset();
        lista = std::make_unique<Query>("Data_Base");
        lista->setSQL(Lista);
        lista->ParamByName("cidade").setAsString("Ourinhos");
        lista->Open();
        janela = std::make_unique<TF_FiltroGlobal2>(nullptr);
        mensagens.clear();
        StatementTrace::clear();
    }
    void TearDown() override
    {
        // The handler holds a pointer to this fixture, so it is taken out before anything is
        // released.
        tarok::ui::setMessageHandler({});
        janela.reset();
        lista.reset();
        StandInFixture::TearDown();
    }
    // Criteria as the browse window hands them over, then OK.
    void filtra(const QList<Linha>& criterios)
    {
        // Filled before the trace is emptied, because filling opens the criteria query and that
        // statement is not the filter's.
        preenche(janela->Q_Criterio, criterios);
        StatementTrace::clear();
        // Has to exist before Filtro is called, which does not return until the window is closed.
        // An exception from Filtro passes through to the test, which some tests expect.
        ModalScript script({[&](QWidget*) { janela->B_OK->click(); }});
        janela->Filtro(*lista);
    }
    // Returns the CODIGO values as text, in the list's order, and leaves the list at its end.
    QStringList nomes()
    {
        QStringList out;
        for (lista->First(); !lista->Eof(); lista->Next())
            out << QString::number(lista->FieldByName("CODIGO").AsInteger());
        return out;
    }
    QStringList linhasDepoisDoMarcador() const
    {
        const QStringList l = lista->SQL();
        return l.mid(2);
    }
    std::unique_ptr<Query> lista;
    std::unique_ptr<TF_FiltroGlobal2> janela;
    QStringList mensagens;
};

TEST_F(FiltroGlobal2, CriteriaBecomeBoundConditionLines)
{
    struct Case {
        const char* what;
        QList<Linha> rows;
        QStringList lines; // after the list's own two lines, before the ORDER BY lines
        QVariantList binds; // the list's own first
        QStringList codes;
    };
    // The value reaches the database as a bind, changed according to field and operator. " 5 "
    // loses its blanks and becomes a number; INICIADO appends the percent sign, O' giving O'%;
    // NULO binds nothing; ENTRE uses two numbered names. Digits alone make a date, with a year of
    // four digits or two: 310124 is 31/01/2024. DENTRO splits at the commas and drops blanks and
    // outer quotes, but keeps a doubled quote inside an item as typed, so O''BRIEN does not match
    // row 6 and just 5 is found.
    const Case cases[] = {
        {"IGUAL on a number", {{"E", "CODIGO", "IGUAL", " 5 ", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"CODIGO\" = :FiltroValor1"}, {"Ourinhos", 5}, {"5"}},
        {"two rows joined by OU",
         {{"E", "CODIGO", "IGUAL", "5", ""}, {"OU", "NOME", "INICIADO", "O'", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"CODIGO\" = :FiltroValor1", "OR  \"NOME\" LIKE :FiltroValor2"},
         {"Ourinhos", 5, "O'%"}, {"5", "6"}},
        {"NULO", {{"E", "NOME", "NULO", "", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"NOME\" IS NULL "}, {"Ourinhos"}, {"7"}},
        {"ENTRE two dates", {{"E", "CADASTRO", "ENTRE", "01/01/2024", "31/01/2024"}},
         {"/* Clausula WHERE */", "WHERE ", "  \"CADASTRO\" BETWEEN :FiltroValor1 AND :FiltroValor2"},
         {"Ourinhos", QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
         {"5", "7"}},
        {"ENTRE two dates typed as digits alone, as into a masked date edit",
         {{"E", "CADASTRO", "ENTRE", " 01012024", "310124 "}},
         {"/* Clausula WHERE */", "WHERE ", "  \"CADASTRO\" BETWEEN :FiltroValor1 AND :FiltroValor2"},
         {"Ourinhos", QDateTime(QDate(2024, 1, 1), QTime(0, 0)), QDateTime(QDate(2024, 1, 31), QTime(0, 0))},
         {"5", "7"}},
        {"DENTRO with quoted items", {{"E", "NOME", "DENTRO", "ANA, 'O''BRIEN' ,x", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"NOME\" IN (:FiltroValor1,:FiltroValor2,:FiltroValor3)"},
         {"Ourinhos", "ANA", "O''BRIEN", "x"}, {"5"}},
        {"a quote compared literally", {{"E", "NOME", "IGUAL", "O'BRIEN", ""}},
         {"/* Clausula WHERE */", "WHERE ", "  \"NOME\" = :FiltroValor1"}, {"Ourinhos", "O'BRIEN"}, {"6"}},
    };
    for (const Case& c : cases) {
        // Starts each case from the plain list, so conditions of the case before cannot be
        // mistaken for its own.
        reinicia();
        filtra(c.rows);
        EXPECT_TRUE(janela->OK) << c.what;
        // The new lines stand between the list's own select and its sort lines, which must both
        // come through unchanged.
        const QStringList esperado = Lista.mid(0, 2) + c.lines + QStringList{"/* Clausula ORDER BY */", "ORDER BY \"NOME\""};
        EXPECT_EQ(lista->SQL(), esperado) << c.what;
        // The last statement is the list being opened again, so its text must be what the list now
        // holds.
        const auto last = StatementTrace::statements().last();
        EXPECT_EQ(last.sql, lista->sqlText()) << c.what;
        QVariantList binds;
        for (const auto& b : last.binds)
            binds << b.second;
        // Guards the loop below, which indexes both lists by the same counter.
        ASSERT_EQ(binds.size(), c.binds.size()) << c.what;
        for (int i = 0; i < binds.size(); ++i)
            EXPECT_EQ(binds[i], c.binds[i]) << c.what << " bind " << i;
        // The list sorts by name and the row without one comes last, which is why the date cases
        // expect 5 before 7.
        EXPECT_EQ(nomes(), c.codes) << c.what;
        // The trial ran the same lines with the false condition and nothing else.
        const auto all = StatementTrace::statements();
        // The trial is found by position, as the statement just before the last, so there must be
        // at least two.
        ASSERT_GE(all.size(), 2);
        EXPECT_TRUE(all[all.size() - 2].sql.endsWith("\nAND 1 = 0")) << c.what;
    }
}

// The table of cases compares QVariants by value, where an int 5 equals a 64-bit 5; the type needs
// this check of its own.
TEST_F(FiltroGlobal2, NumberBindsKeepTheirType)
{
    filtra({{"E", "CODIGO", "IGUAL", "5", ""}});
    const auto last = StatementTrace::statements().last();
    // Two binds: the list's city at index 0, the criterion's number at index 1.
    ASSERT_EQ(last.binds.size(), 2);
    EXPECT_EQ(last.binds[1].second.typeId(), QMetaType::LongLong);
    EXPECT_EQ(last.binds[1].second.toLongLong(), 5);
}

TEST_F(FiltroGlobal2, InvalidDateShowsTheDateMessageAndLeavesTheList)
{
    // A day that does not exist, a year-first order, four and seven digits, 29 February of a year
    // that is no leap year, blanks as separators, and nothing at all.
    for (const char* data : {"31/02/2024", "2024-01-31", "3101", "3101202", "29022023", "31 01 2024", ""}) {
        // The window and list are shared by these cases, so the texts have to be emptied by hand;
        // a refusal leaves the list unchanged and the next case can use it.
        mensagens.clear();
        // The box comes first and the abort follows, so the caller of Filtro is stopped without a
        // second message.
        EXPECT_THROW(filtra({{"E", "CADASTRO", "IGUAL", data, ""}}), tarok::ui::EAbort);
        EXPECT_EQ(mensagens, QStringList{"Data Inválida!\n\rFormato válido : DD/MM/AAAA"}) << data;
        EXPECT_EQ(lista->SQL(), Lista);
        EXPECT_FALSE(janela->OK);
    }
}

// The filter's boxes carry the library's caption of an error, as its other error boxes; a
// value of a date field shows the format while it is empty, a value of another field nothing.
TEST_F(FiltroGlobal2, TheDateBoxCarriesTheLibrarysCaptionAndTheValuesShowTheFormat)
{
    QStringList legendas;
    // Takes the place of the fixture's handler, so here it is the caption that is collected.
    tarok::ui::setMessageHandler([&](const tarok::ui::Message& m) {
        legendas << m.caption;
        return int(tarok::ui::mbOK);
    });
    EXPECT_THROW(filtra({{"E", "CADASTRO", "IGUAL", "3101", ""}}), tarok::ui::EAbort);
    EXPECT_EQ(legendas, QStringList{"Erro"});
    reinicia();
    QStringList formatos;
    // The format follows the field chosen at the moment, so it is read while the window is open.
    // Each field adds two entries, one per value box, giving two formats and then two empty texts.
    tarok::ui::pushModalStep([&](QWidget* w) {
        for (const char* campo : {"CADASTRO", "NOME"}) {
            w->findChild<QComboBox*>("DBComboBox1")->setCurrentText(QString::fromLatin1(campo));
            for (const char* valor : {"DBEdit1", "DBEdit2"})
                formatos << w->findChild<QLineEdit*>(QString::fromLatin1(valor))->placeholderText();
        }
        w->close();
    });
    filtra({{"E", "NOME", "IGUAL", "", ""}});
    EXPECT_EQ(formatos, QStringList({"dd/mm/aaaa", "dd/mm/aaaa", "", ""}));
}

// A number typed as a value is read as the person's locale writes it and bound as a number;
// a thousands mark that could be the decimal one is refused in the box a wrong date gets,
// naming the text and the field, with the list left as it was.
TEST_F(FiltroGlobal2, TypedNumbersMeanOneNumberOrAreRefused)
{
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    const QLocale eua(QLocale::English, QLocale::UnitedStates);
    // In Brazil "1.234" could be 1234 or a decimal typed with a point, so it is refused, while the
    // comma in "1.234,0" settles it as 1234. The largest 64-bit number, 9223372036854775807, is
    // accepted and the next one refused. Five with 14 decimals has 15 significant digits and
    // passes; one more decimal makes 16 and is refused.
    const struct {
        QLocale locale;
        const char* valor;
        QVariant bound; // invalid: refused
    } casos[] = {
        {brasil, "5", qlonglong(5)},    {brasil, "5,0", 5.0},       {brasil, "1.234,0", 1234.0}, {brasil, "5.5", {}},
        {brasil, "1.234", {}},          {brasil, "0.005", {}},      {eua, "5.0", 5.0},          {eua, "1,234.0", 1234.0},
        {eua, "5,5", {}},               {eua, "1,234", {}},
        // A whole number is bound from its digits, past what a double keeps too; any other
        // number is bound as a double and keeps its 15 significant digits or is refused.
        {brasil, "9007199254740993", qlonglong(9007199254740993LL)},
        {brasil, "9223372036854775807", qlonglong(9223372036854775807LL)},
        {brasil, "9223372036854775808", {}},
        {brasil, "5,00000000000001", 5.00000000000001}, {brasil, "5,000000000000001", {}},
        {eua, "5.00000000000001", 5.00000000000001},    {eua, "5.000000000000001", {}},
    };
    // Puts the Brazilian separators back from its destructor, so they return even when an ASSERT
    // leaves the test early; tests that run later read the same settings.
    struct Restaura {
        QLocale locale;
        ~Restaura() { applyLocaleSeparators(locale); }
    } restaura{brasil};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " under " + c.locale.name().toStdString());
        // Set before the new window and list are made, so both are built and used under the locale
        // of the case.
        applyLocaleSeparators(c.locale);
        reinicia();
        if (c.bound.isValid()) {
            filtra({{"E", "CODIGO", "MAIOR IGUAL", c.valor, ""}});
            EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
            const auto last = StatementTrace::statements().last();
            ASSERT_EQ(last.binds.size(), 2);
            EXPECT_EQ(last.binds[1].second, c.bound);
            // By value, 5 and 5,0 are equal; the type shows that the first was bound as a whole
            // number and the second as a double.
            EXPECT_EQ(last.binds[1].second.typeId(), c.bound.typeId());
        } else {
            EXPECT_THROW(filtra({{"E", "CODIGO", "MAIOR IGUAL", c.valor, ""}}), tarok::ui::EAbort);
            // The expected text is built from the value, the field and the locale, since the
            // refusal names what was typed.
            EXPECT_EQ(mensagens, QStringList{tarok::test::recusa(QString::fromUtf8(c.valor), "CODIGO", c.locale)});
            EXPECT_EQ(lista->SQL(), Lista);
            EXPECT_FALSE(janela->OK);
        }
    }
}

// Codes past 2^53 differ in digits a double drops: 9007199254740993 bound through a double
// would be 9007199254740992 and find the other row.
TEST_F(FiltroGlobal2, AWholeNumberPastWhatADoubleKeepsFindsItsOwnRow)
{
    hostExec("INSERT INTO TAROK.FILTRO_CLIENTE (CODIGO, NOME, CIDADE) VALUES (9007199254740992, 'PAR', 'Lins')");
    hostExec("INSERT INTO TAROK.FILTRO_CLIENTE (CODIGO, NOME, CIDADE) VALUES (9007199254740993, 'IMPAR', 'Lins')");
    // Starts again with a list opened after the two rows were added.
    reinicia();
    filtra({{"E", "CODIGO", "IGUAL", "9007199254740993", ""}});
    EXPECT_TRUE(janela->OK);
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join('\n').toStdString();
    QStringList achados;
    // The name identifies the row, so the check does not depend on how so large a code is
    // converted when it is read.
    for (lista->First(); !lista->Eof(); lista->Next())
        achados << lista->FieldByName("NOME").AsString();
    EXPECT_EQ(achados, QStringList{"IMPAR"});
}

// Unlike a wrong date, these refusals end without an exception: Filtro returns normally, with OK
// false and one general message.
TEST_F(FiltroGlobal2, RefusedCriteriaShowTheSelectionError)
{
    struct Case { const char* what; Linha row; };
    const Case cases[] = {{"text that is no number", {"E", "CODIGO", "MAIOR", "abc", ""}},
                          {"a column the database does not know", {"E", "NAO_EXISTE", "IGUAL", "1", ""}}};
    for (const Case& c : cases) {
        mensagens.clear();
        filtra({c.row});
        EXPECT_EQ(mensagens, QStringList{"Erro no Critério de Seleção!"}) << c.what;
        EXPECT_EQ(lista->SQL(), Lista) << c.what;
        EXPECT_FALSE(janela->OK);
        // The list's own value must survive the attempt too, or the next opening of the list would
        // run without its city.
        EXPECT_EQ(lista->ParamByName("cidade").Value().toString(), "Ourinhos");
    }
}

// The first run puts a condition in place so that the second, without rows, has something to take
// away.
TEST_F(FiltroGlobal2, NoRowsClearsTheFilterAndKeepsTheSortAndOwnParameters)
{
    filtra({{"E", "CODIGO", "IGUAL", "5", ""}});
    ASSERT_TRUE(janela->OK);
    janela = std::make_unique<TF_FiltroGlobal2>(nullptr);
    StatementTrace::clear();
    filtra({});
    const auto trial = StatementTrace::statements();
    // With no conditions to extend, the trial brings its own WHERE instead of an AND. It is
    // searched for in the whole trace, as its position is not what matters here.
    EXPECT_TRUE(std::any_of(trial.begin(), trial.end(), [](const auto& t) {
        return t.sql == QStringList({Lista[0], Lista[1], "WHERE 1 = 0"}).join('\n');
    }));
    EXPECT_TRUE(janela->OK);
    // The WHERE marker goes together with the conditions, while the sort marker and its line stay.
    EXPECT_EQ(lista->SQL(), (QStringList{Lista[0], Lista[1], "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
    EXPECT_EQ(lista->ParamByName("cidade").Value().toString(), "Ourinhos");
    // Rows 5, 6 and 7 return and row 8 does not, so the city parameter is still in force.
    EXPECT_EQ(nomes(), (QStringList{"5", "6", "7"}));
}

TEST_F(FiltroGlobal2, ASecondRunReplacesTheFirstRunsConditionsAndValues)
{
    // Code 8 satisfies the second condition, but the list's own condition on the city still shuts
    // it out, so just row 5 is left.
    filtra({{"E", "NOME", "INICIADO", "A", ""}, {"OU", "CODIGO", "IGUAL", "8", ""}});
    ASSERT_TRUE(janela->OK);
    ASSERT_EQ(nomes(), QStringList{"5"});
    // A new window for each run, as the browse window does.
    janela = std::make_unique<TF_FiltroGlobal2>(nullptr);
    // Both ends of ENTRE count: row 6 is dated 01/02/2024, the upper limit itself. Rows 5 and 7
    // lie between the two.
    filtra({{"E", "CADASTRO", "ENTRE", "01/01/2024", "01/02/2024"}, {"OU", "CODIGO", "IGUAL", "5", ""}});
    ASSERT_TRUE(janela->OK);
    EXPECT_EQ(lista->SQL(), (QStringList{Lista[0], Lista[1], "/* Clausula WHERE */", "WHERE ",
                                         "  \"CADASTRO\" BETWEEN :FiltroValor1 AND :FiltroValor2",
                                         "OR  \"CODIGO\" = :FiltroValor3", "/* Clausula ORDER BY */",
                                         "ORDER BY \"NOME\""}));
    // Numbering starts again at 1 in the second run. Four binds are the city, two dates and one
    // code; anything left from the first run would make the count larger.
    const auto last = StatementTrace::statements().last();
    ASSERT_EQ(last.binds.size(), 4);
    EXPECT_EQ(last.binds[0].first, "cidade");
    EXPECT_EQ(last.binds[0].second, QVariant("Ourinhos"));
    EXPECT_EQ(last.binds[1].second, QVariant(QDateTime(QDate(2024, 1, 1), QTime(0, 0))));
    EXPECT_EQ(last.binds[2].second, QVariant(QDateTime(QDate(2024, 2, 1), QTime(0, 0))));
    EXPECT_EQ(last.binds[3].second, QVariant(qlonglong(5)));
    EXPECT_EQ(nomes(), (QStringList{"5", "6", "7"}));
}

TEST_F(FiltroGlobal2, ConditionValuesNeverTakeTheNameOfTheListsOwnParameter)
{
    // This list uses a name of the very form the window gives its values, with a value that shuts
    // out code 6.
    lista->Close();
    lista->setSQL({"SELECT CODIGO, NOME FROM (SELECT * FROM TAROK.FILTRO_CLIENTE WHERE CODIGO <> :FiltroValor1)",
                   "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""});
    lista->ParamByName("FiltroValor1").setAsInteger(6);
    lista->Open();
    filtra({{"E", "CODIGO", "MENOR", "8", ""}});
    ASSERT_TRUE(janela->OK);
    // The window moves on to FiltroValor2 because the first name is taken. Had it used that name
    // again, the list's 6 would have been replaced by 8.
    EXPECT_EQ(lista->SQL().mid(1, 3),
              (QStringList{"/* Clausula WHERE */", "WHERE ", "  \"CODIGO\" < :FiltroValor2"}));
    EXPECT_EQ(lista->ParamByName("FiltroValor1").Value().toInt(), 6);
    // Code 6 falls to the list's own condition and 8 to the criterion; the city plays no part in
    // this query.
    EXPECT_EQ(nomes(), (QStringList{"5", "7"}));
}

TEST_F(FiltroGlobal2, CancelChangesNothing)
{
    preenche(janela->Q_Criterio, {{"E", "CODIGO", "IGUAL", "5", ""}});
    // Emptied after the criteria are filled, so the trace must stay empty through the whole visit
    // to the window.
    StatementTrace::clear();
    ModalScript script({[&](QWidget*) { janela->B_Cancela->click(); }});
    janela->Filtro(*lista);
    EXPECT_FALSE(janela->OK);
    EXPECT_EQ(lista->SQL(), Lista);
    EXPECT_TRUE(StatementTrace::statements().isEmpty());
}

TEST_F(FiltroGlobal2, RowsEditedOnTheWindow)
{
    ModalScript script({[&](QWidget* w) {
        janela->DBNavigator1Insert->click();
        // Insert works on an empty grid as well, and the new row already has a connector, a field
        // and an operator; just the values are blank.
        EXPECT_EQ(le(janela->Q_Criterio), QStringList{"E|CODIGO|IGUAL||"});
        // Row widgets are named by index from zero. Inside one, DBComboBox3 holds the connector,
        // DBComboBox1 the field and DBComboBox2 the operator.
        QWidget* linha = janela->DBCtrlGrid1->findChild<QWidget*>("Linha0");
        auto* operador = linha->findChild<QComboBox*>("DBComboBox2");
        auto* valor1 = linha->findChild<QLineEdit*>("DBEdit1");
        auto* valor2 = linha->findChild<QLineEdit*>("DBEdit2");
        EXPECT_EQ(operador->count(), 12);
        operador->setCurrentText("ENTRE");
        QTest::mouseClick(valor1, Qt::LeftButton);
        QTest::keyClicks(valor1, "5");
        QTest::mouseClick(valor2, Qt::LeftButton);
        // ENTRE is the operator here that takes a second value, so the box accepts typing while it
        // is chosen.
        EXPECT_FALSE(valor2->isReadOnly());
        QTest::keyClicks(valor2, "6");
        QDir().mkpath(QString(TAROK_BINARY_DIR) + "/screenshots");
        w->grab().save(QString(TAROK_BINARY_DIR) + "/screenshots/filter_window.png");
        operador->setCurrentText("MAIOR");
        EXPECT_EQ(valor2->text(), ""); // not ENTRE: the second value goes
        QTest::mouseClick(valor2, Qt::LeftButton);
        EXPECT_TRUE(valor2->isReadOnly());
        // NULO needs no value, so the first one is emptied and locked as well, until an operator
        // that compares is chosen again.
        operador->setCurrentText("NULO");
        EXPECT_EQ(valor1->text(), "");
        QTest::mouseClick(valor1, Qt::LeftButton);
        EXPECT_TRUE(valor1->isReadOnly());
        operador->setCurrentText("MAIOR IGUAL");
        QTest::mouseClick(valor1, Qt::LeftButton);
        EXPECT_FALSE(valor1->isReadOnly());
        QTest::keyClicks(valor1, "7");
        janela->B_OK->click();
    }});
    janela->Filtro(*lista);
    EXPECT_TRUE(janela->OK);
    EXPECT_EQ(lista->SQL()[4], "  \"CODIGO\" >= :FiltroValor1");
    // Code 8 also satisfies the condition but is in Ourinhos, which the list leaves out.
    EXPECT_EQ(nomes(), (QStringList{"7"}));
    // The confirmed rows are what the browse window keeps for the next run.
    EXPECT_EQ(le(janela->Q_Criterio), QStringList{"E|CODIGO|MAIOR IGUAL|7|"});
}

TEST_F(FiltroGlobal2, TheCriteriaQueryKeepsItsRowsInTheCache)
{
    Query& q = janela->Q_Criterio;
    // The select finds no rows and serves to give the query its five text columns; the criteria
    // themselves are appended in memory.
    EXPECT_EQ(q.SQL(), (QStringList{"select  rpad(' ',2) conector, ",
                                    "           rpad(' ',30) campo,",
                                    "           rpad(' ',15) operador,",
                                    "           rpad(' ',40) valor1,",
                                    "           rpad(' ',40) valor2",
                                    "    from dual",
                                    "where 1 = 0"}));
    EXPECT_EQ(q.DatabaseName(), "Data_base");
    EXPECT_TRUE(q.CachedUpdates());
    EXPECT_EQ(q.UpdateObject(), &janela->Upd_Criterio);
    // The three statements are nothing but SQL comments: they let the query be edited in its cache
    // and would change nothing in the database.
    EXPECT_EQ(janela->Upd_Criterio.ModifySQL(), QStringList{"/* inserido para permitir alterar */"});
    EXPECT_EQ(janela->Upd_Criterio.InsertSQL(), QStringList{"/* inserido para permitir inserir */"});
    EXPECT_EQ(janela->Upd_Criterio.DeleteSQL(), QStringList{"/* inserido para permitir excluir */"});

    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_EQ(q.fieldNames(), CamposCriterio);
    // Texts that look like numbers or dates stay the very texts typed.
    const Linha linhas[] = {{"OU", "CODIGO", "ENTRE", "007", " 5 "},
                            {"E", "CADASTRO", "IGUAL", "01/01/2024", "O'BRIEN"}};
    preenche(q, {linhas[0], linhas[1]});
    EXPECT_EQ(le(q), (QStringList{"OU|CODIGO|ENTRE|007| 5 ", "E|CADASTRO|IGUAL|01/01/2024|O'BRIEN"}));
    // The type is checked besides the text, because 007 or a date turned into a number or a date
    // value would lose the form it was typed in.
    for (q.First(); !q.Eof(); q.Next())
        for (const QString& nome : CamposCriterio)
            EXPECT_EQ(q.FieldByName(nome).Value().typeId(), QMetaType::QString) << nome.toStdString();
    // The rows still count as changes not yet applied, which is the state the criteria are meant
    // to stay in.
    EXPECT_TRUE(q.UpdatesPending());
    // A change and a delete stay in the cache too; no statement but the open ever ran.
    q.First();
    // Changes the first record and deletes the last, so a single row with 8 in place of 007 has to
    // remain.
    q.Edit();
    q.FieldByName("VALOR1").setAsString("8");
    q.Post();
    q.Last();
    q.Delete();
    EXPECT_EQ(le(q), QStringList{"OU|CODIGO|ENTRE|8| 5 "});
    // Filling closes and opens the query again, so its select can appear more than once; no other
    // statement may.
    for (const auto& t : StatementTrace::statements())
        EXPECT_EQ(t.sql, q.sqlText());
}

TEST_F(FiltroGlobal2, NavigatorInsertGivesTheDefaultsAndDeleteTakesTheCurrentRow)
{
    preenche(janela->Q_Criterio, {{"E", "NOME", "INICIADO", "A", ""}, {"OU", "CIDADE", "IGUAL", "Lins", ""}});
    ModalScript script({[&](QWidget*) {
        // Entering the second row's value makes its record current; Insert goes before it.
        QTest::mouseClick(janela->DBCtrlGrid1->findChild<QWidget*>("Linha1")->findChild<QLineEdit*>("DBEdit1"),
                          Qt::LeftButton);
        janela->DBNavigator1Insert->click();
        // RecNo counts from 1 and the row widgets from 0, so the new record 2 is shown by Linha1
        // and the one it pushed down by Linha2.
        EXPECT_EQ(janela->Q_Criterio.RecNo(), 2);
        EXPECT_EQ(le(janela->Q_Criterio),
                  (QStringList{"E|NOME|INICIADO|A|", "E|CODIGO|IGUAL||", "OU|CIDADE|IGUAL|Lins|"}));
        QWidget* nova = janela->DBCtrlGrid1->findChild<QWidget*>("Linha1");
        // Stops the step before a missing row would be used through a null pointer.
        ASSERT_NE(nova, nullptr);
        EXPECT_EQ(nova->findChild<QComboBox*>("DBComboBox3")->currentText(), "E");
        EXPECT_EQ(nova->findChild<QComboBox*>("DBComboBox1")->currentText(), "CODIGO");
        EXPECT_EQ(nova->findChild<QComboBox*>("DBComboBox2")->currentText(), "IGUAL");
        EXPECT_NE(janela->DBCtrlGrid1->findChild<QWidget*>("Linha2"), nullptr);

        // The first row's connector: its own record changes, no other.
        janela->DBCtrlGrid1->findChild<QWidget*>("Linha0")->findChild<QComboBox*>("DBComboBox3")->setCurrentText("OU");
        // le has left the query at its end, so the record to delete is chosen again; the third is
        // the one on CIDADE.
        janela->Q_Criterio.setRecNo(3);
        janela->DBNavigator1Delete->click();
        EXPECT_EQ(le(janela->Q_Criterio), (QStringList{"OU|NOME|INICIADO|A|", "E|CODIGO|IGUAL||"}));
        // The grid must drop the row widget along with the record, or it would offer a row with
        // nothing behind it.
        EXPECT_EQ(janela->DBCtrlGrid1->findChild<QWidget*>("Linha2"), nullptr);
        janela->B_Cancela->click();
    }});
    janela->Filtro(*lista);
    EXPECT_TRUE(mensagens.isEmpty()); // deleting asks nothing
    EXPECT_FALSE(janela->OK);
    EXPECT_EQ(lista->SQL(), Lista);
}

TEST_F(FiltroGlobal2, CopiaCriteriosEmptiesTheTargetAndCopiesByPosition)
{
    // Declared before the query that is prepared with it, so it is destroyed after that query.
    UpdateSQL upd;
    Query destino("Data_base");
    PreparaCriterios(destino, upd);
    struct Case {
        const char* what;
        QStringList origem;
        QStringList linhas;
    };
    // Other column names than the target's: the copy goes by position.
    const Case cases[] = {
        {"two rows",
         {"SELECT 'E' a, 'NOME' b, 'INICIADO' c, 'O''B' d, NULL e FROM DUAL",
          "UNION ALL SELECT 'OU' a, 'CODIGO' b, 'ENTRE' c, '1' d, '9' e FROM DUAL"},
         {"E|NOME|INICIADO|O'B|", "OU|CODIGO|ENTRE|1|9"}},
        {"no row", {"SELECT 'E' a, 'NOME' b, 'IGUAL' c, 'x' d, 'y' e FROM DUAL WHERE 1 = 0"}, {}},
    };
    for (const Case& c : cases) {
        // Two rows are put in first, so a copy that only appended would be noticed, also in the
        // case whose source has none.
        preenche(destino, {{"E", "CIDADE", "IGUAL", "Bauru", ""}, {"E", "NOME", "NULO", "", ""}});
        Query origem("Data_Base");
        origem.setSQL(c.origem);
        origem.Open();
        CopiaCriterios(destino, origem);
        EXPECT_EQ(le(destino), c.linhas) << c.what;
        // The source is still open and keeps its rows: copying reads it and takes nothing away.
        EXPECT_EQ(origem.RecordCount(), c.linhas.size()) << c.what;
    }

    // The browse window's way back: the filter window's rows into its kept criteria.
    preenche(janela->Q_Criterio, {{"OU", "CODIGO", "MAIOR", "3", ""}});
    CopiaCriterios(destino, janela->Q_Criterio);
    EXPECT_EQ(le(destino), QStringList{"OU|CODIGO|MAIOR|3|"});
    // The same holds for the window's own query, which must still have its row after being copied.
    EXPECT_EQ(le(janela->Q_Criterio), QStringList{"OU|CODIGO|MAIOR|3|"});
}

TEST_F(FiltroGlobal2, CopiaCriteriosLeavesNoHalfCopiedRow)
{
    UpdateSQL upd;
    Query destino("Data_base");
    PreparaCriterios(destino, upd);
    Query origem("Data_Base");
    // Six columns against the target's five: the first five values find a field and the sixth does
    // not, so the copy fails in the middle of a row.
    origem.setSQLText("SELECT 'E' a, 'NOME' b, 'IGUAL' c, 'x' d, 'y' e, 'z' f FROM DUAL");
    origem.Open();
    EXPECT_THROW(CopiaCriterios(destino, origem), tarok::db::UsageError);
    // Browse means the record begun by the copy was given up; in an insert state, the half-filled
    // row could still be posted later.
    EXPECT_EQ(destino.State(), tarok::db::DataSetState::Browse);
    EXPECT_TRUE(destino.IsEmpty());
    EXPECT_EQ(le(destino), QStringList{});
}

TEST_F(FiltroGlobal2, ConfirmedCriteriaStayReadableForTheBrowseWindow)
{
    const QList<Linha> linhas = {{"E", "CIDADE", "DIFERENTE", "Bauru", ""}, {"OU", "CODIGO", "IGUAL", "5", ""}};
    filtra(linhas);
    ASSERT_TRUE(janela->OK);
    // DIFERENTE leaves 6 and 7, and the OU brings back 5, although it is in Bauru; row 8 stays out
    // through the list's own condition.
    EXPECT_EQ(nomes(), (QStringList{"5", "6", "7"}));
    const QStringList esperado = {"E|CIDADE|DIFERENTE|Bauru|", "OU|CODIGO|IGUAL|5|"};
    EXPECT_EQ(le(janela->Q_Criterio), esperado);

    // Kept for the next run, then handed to a new window that starts from them.
    UpdateSQL upd;
    Query mantidos("Data_base");
    PreparaCriterios(mantidos, upd);
    mantidos.Open();
    // The window's query ends with the window, so the rows are copied out before it is replaced
    // and copied into the new one afterwards.
    CopiaCriterios(mantidos, janela->Q_Criterio);
    janela = std::make_unique<TF_FiltroGlobal2>(nullptr);
    CopiaCriterios(janela->Q_Criterio, mantidos);
    // The rows are looked up in the grid, to show that criteria copied in before the window opens
    // are displayed and not just stored.
    ModalScript script({[&](QWidget*) {
        QWidget* segunda = janela->DBCtrlGrid1->findChild<QWidget*>("Linha1");
        ASSERT_NE(segunda, nullptr);
        EXPECT_EQ(segunda->findChild<QComboBox*>("DBComboBox3")->currentText(), "OU");
        EXPECT_EQ(segunda->findChild<QLineEdit*>("DBEdit1")->text(), "5");
        janela->B_OK->click();
    }});
    janela->Filtro(*lista);
    EXPECT_TRUE(janela->OK);
    // Two copies and a second confirmation must give the same texts, in the same order.
    EXPECT_EQ(le(janela->Q_Criterio), esperado);
    EXPECT_EQ(nomes(), (QStringList{"5", "6", "7"}));
}

} // namespace

namespace {

// The keypad's decimal key in a value types the settings' decimal mark where the row's
// field holds numbers, as in every numeric field of the windows, whatever the keyboard's map
// gives it; in a text field's value it keeps the map's character.
TEST_F(FiltroGlobal2, TheKeypadDecimalKeyTypesTheDecimalMarkInANumbersValue)
{
    // In the number field both keys give the comma, the decimal mark in force; in the text field
    // the point and the comma stay as the keyboard sent them.
    const struct {
        const char* campo;
        Qt::Key tecla; // the map's character for the key
        const char* digitado;
    } casos[] = {
        {"CODIGO", Qt::Key_Period, "5,0"},
        {"CODIGO", Qt::Key_Comma, "5,0"},
        {"NOME", Qt::Key_Period, "5.0"},
        {"NOME", Qt::Key_Comma, "5,0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campo) + (c.tecla == Qt::Key_Period ? " '.'" : " ','"));
        // A new window and list for each key, so text typed in the case before is gone.
        reinicia();
        preenche(janela->Q_Criterio, {{"E", c.campo, "IGUAL", "", ""}});
        QString digitado;
        ModalScript script({[&](QWidget*) {
            auto* valor = janela->DBCtrlGrid1->findChild<QWidget*>("Linha0")->findChild<QLineEdit*>("DBEdit1");
            QTest::mouseClick(valor, Qt::LeftButton);
            QTest::keyClick(valor, Qt::Key_5);
            // The modifier marks the key as the keypad's; without it this would be an ordinary
            // point or comma.
            QTest::keyClick(valor, c.tecla, Qt::KeypadModifier);
            QTest::keyClick(valor, Qt::Key_0);
            digitado = valor->text();
            janela->B_OK->click();
        }});
        janela->Filtro(*lista);
        EXPECT_EQ(digitado, QString::fromLatin1(c.digitado));
        // No message means that the 5,0 typed into the number field was also accepted as a number
        // when OK was pressed.
        EXPECT_EQ(mensagens, QStringList{});
        EXPECT_TRUE(janela->OK);
        // In the number field 5,0 equals code 5. No name in the table is 5.0 or 5,0, so the text
        // field gives an empty list, which still counts as a successful filter.
        EXPECT_EQ(nomes(), QString(c.campo) == "CODIGO" ? QStringList{"5"} : QStringList{});
    }
}

} // namespace
