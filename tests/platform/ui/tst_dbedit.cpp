// A data-aware edit over a number field, with the conversions the library installs at
// start-up: what it shows is what a user of the machine's regional settings types, and
// typing back what it shows keeps the number.
#include "frame/DataDigitada.h"
#include "frame/FormatSettings.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSQL.h"
#include "platform/locale/RegionalSettings.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/Form.h"
#include "tests/platform/db/HostSession.h"
#include "tests/support/NumerosDigitados.h"
#include "tests/support/UiFixture.h"
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

using namespace tarok;

namespace {

const QLocale kBrasil(QLocale::Portuguese, QLocale::Brazil);
const QLocale kEstadosUnidos(QLocale::English, QLocale::UnitedStates);

class NumberEditTest : public test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        ui::DBEdit::setTextReader([](const QString& text, const db::Field& field, const QString& caption) {
            return frame::LeTextoDigitado(text, field, caption);
        });
        ui::DBEdit::setTextWriter(frame::TextoParaDigitar);
        db.setHandle(host.handle());
        host.exec("CREATE TABLE PRECO (ID INTEGER, VALOR NUMBER)");
        host.exec("INSERT INTO PRECO VALUES (1, NULL)");
        q.setSQLText("SELECT ID, VALOR FROM PRECO");
        q.setCachedUpdates(true);
        q.setUpdateObject(&upd);

        window = std::make_unique<ui::TForm>(nullptr);
        auto* layout = new QVBoxLayout(window.get());
        valor = new ui::DBEdit(window.get());
        outro = new ui::DBEdit(window.get());
        layout->addWidget(valor);
        layout->addWidget(outro);
        valor->setDataSet(&q);
        valor->setDataField("VALOR");
        outro->setDataSet(&q);
        outro->setDataField("ID");
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override
    {
        window.reset();
        ui::DBEdit::setTextReader({});
        ui::DBEdit::setTextWriter({});
        UiFixture::TearDown();
    }
    // The row as stored, then the query opened on it, as a window reopens a record.
    void guarda(const QString& valorSql)
    {
        q.Close();
        host.exec("UPDATE PRECO SET VALOR = " + valorSql);
        q.Open();
    }
    // Types a text over the edit's whole text, leaves the edit and posts, as a user saves.
    void digitaEGrava(const QString& texto)
    {
        valor->setFocus();
        valor->selectAll();
        QTest::keyClick(valor, Qt::Key_Delete);
        QTest::keyClicks(valor, texto);
        outro->setFocus();
        q.Post();
    }

    HostSession host;
    db::Database db{"Data_Base"};
    db::UpdateSQL upd;
    db::Query q;
    std::unique_ptr<ui::TForm> window;
    ui::DBEdit* valor;
    ui::DBEdit* outro;
};

TEST_F(NumberEditTest, ASavedNumberShowsAsTheLocaleWritesItAndTypedBackKeepsIt)
{
    struct {
        const char* local;
        QLocale locale;
        const char* digitado;
        const char* mostrado;
        double numero;
    } casos[] = {
        {"Brazil", kBrasil, "46,125", "46,125", 46.125},
        {"Brazil", kBrasil, "45,70", "45,7", 45.7},
        {"Brazil", kBrasil, "1.234,50", "1234,5", 1234.5},
        {"Brazil", kBrasil, "-0,25", "-0,25", -0.25},
        {"Brazil", kBrasil, "46", "46", 46},
        {"C", regional::RegionalLocale(QLocale::c()), "46,125", "46,125", 46.125},
        {"en_US", kEstadosUnidos, "46.125", "46.125", 46.125},
        {"en_US", kEstadosUnidos, "45.70", "45.7", 45.7},
        {"en_US", kEstadosUnidos, "1,234.50", "1234.5", 1234.5},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.local) + " " + c.digitado);
        pinLocale(c.locale);
        guarda(QString::number(c.numero, 'g', 17));
        EXPECT_EQ(valor->text(), QString::fromUtf8(c.mostrado)) << "a stored number reopened";

        digitaEGrava(QString::fromUtf8(c.digitado));
        EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), c.numero);
        EXPECT_EQ(valor->text(), QString::fromUtf8(c.mostrado)) << "the saved number shown again";

        digitaEGrava(valor->text());
        EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), c.numero) << "what the edit showed, typed back";
        EXPECT_TRUE(messages().shown().isEmpty());
        EXPECT_EQ(q.FieldByName("VALOR").AsString(), QString::number(c.numero, 'g', QLocale::FloatingPointShortest))
            << "SQL texts and files keep the point";
    }
}

TEST_F(NumberEditTest, WholeNumbersKeepTheirDigitsAndAnEmptyValueShowsNothing)
{
    guarda("12345678901234567");
    EXPECT_EQ(valor->text(), "12345678901234567");
    digitaEGrava("");
    EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
    EXPECT_EQ(valor->text(), "");
    guarda("NULL");
    EXPECT_EQ(valor->text(), "");
}

// A number field with a display format is edited in it, as the window's labels show it;
// the format's thousands marks read back.
TEST_F(NumberEditTest, ADisplayFormatIsTheEditTextOfItsField)
{
    struct {
        const char* local;
        QLocale locale;
        const char* mostrado;
    } casos[] = {
        {"Brazil", kBrasil, "1.234,5000"},
        {"en_US", kEstadosUnidos, "1,234.5000"},
    };
    q.Open();
    q.FieldByName("VALOR").setDisplayFormatter(
        [](const QVariant& v) { return frame::FormatFloat(QStringLiteral("##,###,##0.0000"), v.toDouble()); });
    for (const auto& c : casos) {
        SCOPED_TRACE(c.local);
        pinLocale(c.locale);
        guarda("1234.5");
        EXPECT_EQ(valor->text(), QString::fromUtf8(c.mostrado));
        digitaEGrava(valor->text());
        EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 1234.5);
        EXPECT_EQ(valor->text(), QString::fromUtf8(c.mostrado));
    }
    EXPECT_EQ(outro->text(), "1") << "a field without a format keeps its own text";
}

// A format that rounds is no edit text: "##,###,##0.00" shows a commission of 2.125 as
// "2,13", which typed back would save 2.13. The edit then holds the number's own text; a
// number the format shows exactly is edited in the format.
TEST_F(NumberEditTest, ADisplayFormatThatRoundsIsNotTheEditText)
{
    struct {
        const char* local;
        QLocale locale;
        const char* guardado;
        const char* mostrado;
        double numero;
    } casos[] = {
        {"Brazil", kBrasil, "2.125", "2,125", 2.125},
        {"Brazil", kBrasil, "2.5", "2,50", 2.5},
        {"Brazil", kBrasil, "1234.005", "1234,005", 1234.005},
        {"en_US", kEstadosUnidos, "2.125", "2.125", 2.125},
        {"en_US", kEstadosUnidos, "1234.5", "1,234.50", 1234.5},
    };
    q.Open();
    q.FieldByName("VALOR").setDisplayFormatter(
        [](const QVariant& v) { return frame::FormatFloat(QStringLiteral("##,###,##0.00"), v.toDouble()); });
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.local) + " " + c.guardado);
        pinLocale(c.locale);
        guarda(QString::fromLatin1(c.guardado));
        EXPECT_EQ(valor->text(), QString::fromUtf8(c.mostrado));
        digitaEGrava(valor->text());
        EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), c.numero) << "typed back as shown";
        EXPECT_TRUE(messages().shown().isEmpty());
    }
}

// What the field refuses is refused naming the field as the window shows it: by the caption
// tied to the edit, by its name without one. The text stays in the edit, selected, with the
// focus, and nothing is written until the edit holds a number.
TEST_F(NumberEditTest, ARefusedTextNamesTheCaptionAndStaysSelectedInTheEdit)
{
    auto* legenda = new QLabel(window.get());
    window->layout()->addWidget(legenda);
    const struct {
        const char* legenda; // empty: no label tied to the edit
        const char* nome;    // as the refusal names the field
    } casos[] = {{"&Preço && Custo", "Preço & Custo"}, {"", "VALOR"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        legenda->setText(QString::fromUtf8(c.legenda));
        legenda->setBuddy(*c.legenda ? valor : nullptr);
        guarda("NULL");
        messages().clear();
        valor->setFocus();
        QTest::keyClicks(valor, "46.125");
        outro->setFocus();
        ASSERT_EQ(messages().shown().size(), 1);
        EXPECT_EQ(messages().shown()[0].text, test::recusa("46.125", QString::fromUtf8(c.nome), kBrasil));
        EXPECT_EQ(window->focusWidget(), valor);
        EXPECT_EQ(valor->text(), "46.125");
        EXPECT_EQ(valor->selectedText(), "46.125");
        EXPECT_TRUE(valor->HoldsRefusedText());
        EXPECT_TRUE(q.FieldByName("VALOR").IsNull());

        QTest::keyClicks(valor, "46,125"); // replaces the selection
        outro->setFocus();
        EXPECT_EQ(messages().shown().size(), 1);
        EXPECT_FALSE(valor->HoldsRefusedText());
        EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), 46.125);
        q.Cancel();
    }
}

// A number field keeps 15 significant digits: a number typed with more is refused with the
// same message, and nothing reaches the field.
TEST_F(NumberEditTest, ANumberIsKeptWithEveryDigitOrRefused)
{
    const struct {
        const char* digitado;
        bool aceito;
        double numero;
    } casos[] = {
        {"123456789012345", true, 123456789012345.0}, {"1234567890123456", false, 0},
        {"123456789012345678", false, 0},             {"1234567890,12345", true, 1234567890.12345},
        {"1234567890,123456", false, 0},              {"46,1250000000000000000", true, 46.125},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        guarda("NULL");
        messages().clear();
        valor->setFocus();
        valor->selectAll();
        QTest::keyClicks(valor, c.digitado);
        outro->setFocus();
        if (c.aceito) {
            EXPECT_TRUE(messages().shown().isEmpty());
            EXPECT_EQ(q.FieldByName("VALOR").AsFloat(), c.numero);
        } else {
            ASSERT_EQ(messages().shown().size(), 1);
            EXPECT_EQ(messages().shown()[0].text, test::recusa(c.digitado, "VALOR", kBrasil));
            EXPECT_TRUE(q.FieldByName("VALOR").IsNull());
            EXPECT_EQ(valor->text(), c.digitado);
        }
        if (q.State() != db::DataSetState::Browse)
            q.Cancel();
    }
}

} // namespace
