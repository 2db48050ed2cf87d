/*
 * Checks that a translation table carries the dispatcher's language into a window and the message
 * boxes. The fixture builds a window with named children, fills a table with a Portuguese, a
 * Spanish and an English text per row (languages 1 to 3), and connects it to a dispatcher. From
 * then on setActiveLanguage is enough to change the texts. The message texts live outside the
 * table, so they have to be put back after each test.
 */
#include "platform/i18n/LangDispatcher.h"
#include "platform/i18n/Translation.h"
#include "tests/support/UiFixture.h"
#include <QAction>
#include <QToolButton>
#include <QWidget>
#include <memory>

using namespace tarok::i18n;
using namespace tarok::ui;

namespace {

class TranslationTest : public tarok::test::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        window.setWindowTitle(QStringLiteral("EntryGrid5"));
        sair = new QToolButton(&window);
        // The table finds what it translates by object name, so this must match the name given to
        // addProperty below.
        sair->setObjectName(QStringLiteral("B_Sair"));
        pesquisa = new QToolButton(&window);
        pesquisa->setObjectName(QStringLiteral("B_Pesquisa_Principal"));
        sair1 = new QAction(&window);
        sair1->setObjectName(QStringLiteral("Sair1"));
        table = std::make_unique<Translation>(&window);
        table->addProperty(QStringLiteral("B_Sair"), "text", {"&Sair", "&Salir", "E&xit"});
        table->addProperty(QStringLiteral("Sair1"), "text", {"&Sair", "&Salir", "E&xit"});
        // An empty cell falls back to the Portuguese text, so this button reads "&Pesquisa" in
        // Spanish and English too.
        table->addProperty(QStringLiteral("B_Pesquisa_Principal"), "text", {"&Pesquisa", "", ""});
        // The empty name stands for the window itself.
        table->addProperty(QString(), "windowTitle", {"EntryGrid5", "EntryGrid5", ""});
        table->addString(QStringLiteral("IDS_0"), {"Listagem ", "Listado", "Report"});
        table->addMessageText(MessageKind::Warning, {"Advertência", "", "Warning"});
        table->addMessageText(MessageKind::Information, {"Informação", "Informacíon", "Information"});
        table->addMessageButton(mbYes, {"&Sim", "&Si", "&Yes"});
        // Connected last, with the widgets and rows in place, because connecting applies the
        // active language at once.
        table->connectTo(&dispatcher);
    }
    void TearDown() override
    {
        table.reset();
        // The texts of the last language set would otherwise show up in the message boxes of later
        // tests.
        setMessageTexts(portugueseMessageTexts());
        UiFixture::TearDown();
    }

    QWidget window;
    // The window is the parent of the buttons and the action and deletes them; these pointers own
    // nothing.
    QToolButton* sair = nullptr;
    QToolButton* pesquisa = nullptr;
    QAction* sair1 = nullptr;
    LangDispatcher dispatcher;
    std::unique_ptr<Translation> table;
};

TEST_F(TranslationTest, WindowFollowsTheDispatcher)
{
    const struct {
        int language;
        const char *sair, *pesquisa, *caption, *listing;
    } cases[] = {
        {3, "E&xit", "&Pesquisa", "EntryGrid5", "Report"},
        {2, "&Salir", "&Pesquisa", "EntryGrid5", "Listado"},
        {1, "&Sair", "&Pesquisa", "EntryGrid5", "Listagem "},
        {7, "&Sair", "&Pesquisa", "EntryGrid5", "Listagem "}, // no column: Portuguese
    };
    for (const auto& c : cases) {
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(sair->text(), QString::fromUtf8(c.sair)) << c.language;
        EXPECT_EQ(sair1->text(), QString::fromUtf8(c.sair)) << c.language;
        EXPECT_EQ(pesquisa->text(), QString::fromUtf8(c.pesquisa)) << c.language;
        EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.caption)) << c.language;
        EXPECT_EQ(table->GetText(QStringLiteral("IDS_0")), QString::fromUtf8(c.listing)) << c.language;
    }
    // A number without a column is kept as it was given, with an empty language name, even though
    // the texts shown are the Portuguese ones.
    EXPECT_EQ(dispatcher.ActiveLanguage(), 7);
    EXPECT_EQ(dispatcher.Language(), QString());
}

TEST_F(TranslationTest, MessageBoxesTakeTheTableTexts)
{
    dispatcher.setActiveLanguage(3);
    // Yes has a row in the table and No has none, so the caption looked at is that of the first
    // button.
    MessageDlg(QStringLiteral("x"), MessageKind::Warning, mbYes | mbNo);
    EXPECT_EQ(messages().shown().last().caption, QStringLiteral("Warning"));
    EXPECT_EQ(messages().shown().last().buttonCaptions.first(), QStringLiteral("&Yes"));

    dispatcher.setActiveLanguage(2);
    MessageDlg(QStringLiteral("x"), MessageKind::Warning, mbOK);
    EXPECT_EQ(messages().shown().last().caption, QStringLiteral("Advertência")); // empty cell
    MessageDlg(QStringLiteral("x"), MessageKind::Information, mbOK);
    EXPECT_EQ(messages().shown().last().caption, QStringLiteral("Informacíon"));
}

TEST_F(TranslationTest, ATableConnectedLateTakesTheActiveLanguage)
{
    // Set before the second table exists, so no change of language reaches that table later:
    // connectTo itself must bring the texts up to date.
    dispatcher.setActiveLanguage(3);
    QWidget other;
    auto* button = new QToolButton(&other);
    button->setObjectName(QStringLiteral("B_Sair"));
    Translation late(&other);
    late.addProperty(QStringLiteral("B_Sair"), "text", {"&Sair", "&Salir", "E&xit"});
    late.connectTo(&dispatcher);
    EXPECT_EQ(button->text(), QStringLiteral("E&xit"));
}

TEST_F(TranslationTest, ATableMayOutliveItsDispatcher)
{
    // Held by pointer so that it can be freed while the table connected to it is still alive.
    auto shortLived = std::make_unique<LangDispatcher>();
    Translation t(&window);
    t.connectTo(shortLived.get());
    // From here the table has outlived its dispatcher; the real check comes at the closing brace,
    // where the table is destroyed.
    shortLived.reset();
    SUCCEED(); // t's destructor must not touch the freed dispatcher
}

} // namespace
