/*
 * Drives a TNumEdit in a real window with simulated keys, clicks, pastes and focus changes, then
 * compares its text, value, caret, beeps and errors. Refusals come in two forms: a key the edit
 * does not take makes a beep, while a text that could be misread or has too many digits raises an
 * error that reaches the application's exception handler. Entering the edit rewrites and selects
 * its text, and leaving it checks the range. Expected texts use the Brazilian comma unless a test
 * pins another locale.
 */
#include "frame/TNumEdit.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Application.h"
#include "tests/support/NumerosDigitados.h"
#include "tests/support/UiFixture.h"
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using tarok::frame::TNumEdit;
using tarok::ui::Sound;

namespace {

class TNumEditTest : public tarok::test::UiFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first, before the widgets are built.
        UiFixture::SetUp();
        auto* layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        edit->setObjectName(QStringLiteral("edVias"));
        other = new QLineEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        window.resize(240, 80);
        window.show();
        window.activateWindow();
        // Keyboard focus exists only in an active window. Without it the focus checks would fail
        // for reasons unrelated to the edit, so the test stops here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Focused, holding `text` with the caret at `caret` and nothing selected.
    void typeInto(const QString& text, int caret)
    {
        // Focus comes first because entering the edit rewrites and selects its text; the text and
        // caret set afterwards stay as given.
        edit->setFocus();
        edit->setText(text);
        edit->setCursorPosition(caret);
        edit->deselect();
    }

    // Ctrl+V of `text` over the whole text of the edit, which holds 7; returns that text.
    QString pasteOverSeven(const QString& text)
    {
        // The 7 is written with the decimals and locale in force at that moment, "7,00" with two
        // decimals. The returned text is therefore what a refused paste has to leave behind.
        edit->setValue(7);
        const QString before = edit->text();
        edit->setFocus();
        // With everything selected, an accepted paste replaces the 7 instead of joining it.
        edit->selectAll();
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        return before;
    }
    // The messages of what the edit refuses, from here on.
    QStringList& recordErrors()
    {
        // A refusal is raised while the key event is handled, so the test sees it through this
        // handler and not as an exception of its own. Tests with several cases clear the list
        // between them.
        tarok::ui::Application::instance().setOnException(
            [this](const std::exception& e) { errors << tarok::ui::Application::messageOf(e); });
        return errors;
    }

    QWidget window;
    // Both edits are children of the window, which deletes them; the pointers here own nothing.
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    QStringList errors;
};

TEST_F(TNumEditTest, ValueReadsDigitsAndTheFirstSeparator)
{
    // Value skips what it cannot use. Points are passed over, the first comma starts the decimals
    // and later commas are dropped, so "1,2,3" reads as 1.23. A minus counts only as the very
    // first character: "a-5" gives 5 and " -7" gives 7. With no digit the value is 0.
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"1.234,56", 1234.56}, {"", 0}, {"-", 0}, {"-12,5", -12.5}, {"1,2,3", 1.23},
        {"12a3", 123}, {"a-5", 5}, {" -7", 7}, {"edVias", 0},
    };
    for (const auto& c : cases) {
        edit->setText(QString::fromUtf8(c.text));
        EXPECT_DOUBLE_EQ(edit->Value(), c.value) << c.text;
    }
}

TEST_F(TNumEditTest, PointBecomesTheLocaleSeparator)
{
    typeInto(QString(), 0);
    QTest::keyClicks(edit, QStringLiteral("1.5"));
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
    // Swapping the point for the comma is not a refusal, so there is no beep.
    EXPECT_EQ(Sound::beepCount(), 0);
}

TEST_F(TNumEditTest, RefusedKeysBeepAndChangeNothing)
{
    typeInto(QStringLiteral("12"), 2);
    QTest::keyClick(edit, 'a');
    QTest::keyClick(edit, ' ');
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    // The counter is not reset within this test, so each expected count is the total so far.
    EXPECT_EQ(Sound::beepCount(), 2);

    // With no decimals the separator key is refused too.
    edit->setDecimals(0);
    typeInto(QStringLiteral("12"), 2);
    QTest::keyClick(edit, ',');
    EXPECT_EQ(edit->text(), QStringLiteral("12"));
    EXPECT_EQ(Sound::beepCount(), 3);

    typeInto(QStringLiteral("-5"), 0); // nothing in front of the minus
    QTest::keyClick(edit, '3');
    EXPECT_EQ(edit->text(), QStringLiteral("-5"));
    EXPECT_EQ(Sound::beepCount(), 4);
}

TEST_F(TNumEditTest, DecimalsAreLimited)
{
    // Two decimals are in force here, and both places are taken.
    typeInto(QStringLiteral("1,23"), 4);
    QTest::keyClick(edit, '4'); // at the end: refused
    EXPECT_EQ(edit->text(), QStringLiteral("1,23"));
    EXPECT_EQ(Sound::beepCount(), 1);

    // The caret stands between 2 and 3: the 9 makes "1,293", the 3 falls off, and the caret ends
    // behind the 9.
    typeInto(QStringLiteral("1,23"), 3);
    QTest::keyClick(edit, '9'); // among the decimals: inserted, the last one dropped
    EXPECT_EQ(edit->text(), QStringLiteral("1,29"));
    EXPECT_EQ(edit->cursorPosition(), 4);

    // Full decimals must not block erasing, so the count of beeps stays at 1.
    typeInto(QStringLiteral("1,23"), 4);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("1,2"));
    EXPECT_EQ(Sound::beepCount(), 1);
}

TEST_F(TNumEditTest, SeparatorKeyCutsOrJumps)
{
    // The comma would give "12,345"; the digits beyond two decimals are cut.
    typeInto(QStringLiteral("12345"), 2);
    QTest::keyClick(edit, ',');
    EXPECT_EQ(edit->text(), QStringLiteral("12,34"));

    // A separator is already there, so the key adds none and moves the caret just behind it. The
    // point works here as the comma does.
    typeInto(QStringLiteral("1,5"), 0);
    QTest::keyClick(edit, '.');
    EXPECT_EQ(edit->text(), QStringLiteral("1,5"));
    EXPECT_EQ(edit->cursorPosition(), 2);
}

TEST_F(TNumEditTest, MinusTogglesTheSignAndKeepsTheCaret)
{
    // The caret stays between the same two digits: the new minus shifts it from 2 to 3, and
    // removing the minus takes it back.
    typeInto(QStringLiteral("12,50"), 2);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("-12,50"));
    EXPECT_EQ(edit->cursorPosition(), 3);
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("12,50"));
    EXPECT_EQ(edit->cursorPosition(), 2);

    typeInto(QStringLiteral("0"), 1); // zero keeps no sign
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("0"));

    // With the whole text selected, the minus replaces it and starts a new negative number instead
    // of toggling the sign.
    typeInto(QStringLiteral("12,50"), 0);
    edit->selectAll();
    QTest::keyClick(edit, '-');
    EXPECT_EQ(edit->text(), QStringLiteral("-"));
    EXPECT_EQ(Sound::beepCount(), 0);
}

TEST_F(TNumEditTest, ValueWritesFixedAndPaintsGrouped)
{
    // Grouping exists only in what is painted. The text itself holds no thousands separator, so it
    // can be edited digit by digit.
    edit->setValue(1234.5);
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit->paintedText(), QStringLiteral("1.234,50"));
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), QStringLiteral("1234,50"));
    // Switched on again so that the picture saved below shows the grouping.
    edit->setShowSeparator(true);

    edit->setDecimals(3); // rewrites the text even from the same value
    EXPECT_EQ(edit->text(), QStringLiteral("1234,500"));

    QDir().mkpath(QStringLiteral(TAROK_BINARY_DIR "/screenshots"));
    window.grab().save(QStringLiteral(TAROK_BINARY_DIR "/screenshots/tnumedit_unfocused.png"));
}

TEST_F(TNumEditTest, EnteringNormalizesAndSelectsEverything)
{
    // The focus has to be elsewhere first, or the click would not count as entering.
    other->setFocus();
    edit->setText(QStringLiteral("1.234,5"));
    QTest::mouseClick(edit, Qt::LeftButton);
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->text(), QStringLiteral("1234,50"));
    // A mouse press normally sets the caret and drops the selection, so the selection made on
    // entering has to outlast the click that caused it.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("1234,50"));
    QTest::mouseClick(edit, Qt::LeftButton); // already focused: only places the caret
    EXPECT_FALSE(edit->hasSelectedText());
}

TEST_F(TNumEditTest, AlignmentChangeKeepsTheWholeTextSelected)
{
    edit->setFocus();
    edit->setValue(12);
    // Cleared first, so that a selection found afterwards can only come from setAlignment.
    edit->deselect();
    edit->setAlignment(tarok::frame::TAlignment::taCenter);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12,00"));
    // Qualified to ask the base class for the alignment in force; the mask leaves out the vertical
    // flags.
    EXPECT_EQ(edit->QLineEdit::alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

TEST_F(TNumEditTest, RangeIsCheckedOnExit)
{
    // Both bounds at zero mean no range, so -50 passes. Once one of them is set, both apply: with
    // 1 and 0 nothing fits, as 0.5 is below the minimum and 1 is above the maximum. The bounds
    // themselves belong to the range.
    const struct {
        double min, max, value;
        bool inRange;
    } cases[] = {
        {0, 0, -50, true}, {1, 0, 0.5, false}, {1, 0, 1, false}, {1, 10, 5, true},
        {1, 10, 10, true}, {1, 10, 10.01, false}, {-5, -1, -5, true},
    };
    for (const auto& c : cases) {
        edit->MinValue = c.min;
        edit->MaxValue = c.max;
        edit->setFocus();
        edit->setValue(c.value);
        // Each case counts its own beeps, so the count starts again just before the edit is left.
        Sound::resetCount();
        int exits = 0;
        edit->OnExit = [&](QObject*) { ++exits; };
        other->setFocus();
        // No event loop runs between setFocus and this check, so a refused exit has to bring the
        // focus back within that call.
        EXPECT_EQ(edit->hasFocus(), !c.inRange) << c.min << ".." << c.max << " " << c.value;
        // OnExit reports an exit that took place; a value out of range must not trigger it.
        EXPECT_EQ(exits, c.inRange ? 1 : 0);
        EXPECT_EQ(Sound::beepCount(), c.inRange ? 0 : 1);
        // After a refusal the whole text is selected, so the next key typed replaces it.
        if (!c.inRange)
            EXPECT_EQ(edit->selectedText(), edit->text());
    }

    int reported = 0;
    edit->MinValue = 1;
    edit->MaxValue = 2;
    edit->OnOutOfRange = [&](TNumEdit* sender) {
        EXPECT_EQ(sender, edit);
        ++reported;
    };
    edit->setFocus();
    edit->setValue(3);
    Sound::resetCount();
    other->setFocus();
    EXPECT_EQ(reported, 1);
    EXPECT_EQ(Sound::beepCount(), 0); // the handler replaces the beep
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(TNumEditTest, OwnKeyHandlerRunsFirst)
{
    // The handler gets the key by reference and may change it. The edit would refuse an x, so a 7
    // in the text shows that the handler ran before the filter.
    edit->OnKeyPress = [](QObject*, QChar& key) {
        if (key == u'x')
            key = u'7';
    };
    typeInto(QString(), 0);
    QTest::keyClick(edit, 'x');
    EXPECT_EQ(edit->text(), QStringLiteral("7"));
}

TEST_F(TNumEditTest, AnotherLocaleSeparator)
{
    pinLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    typeInto(QString(), 0);
    QTest::keyClicks(edit, QStringLiteral("1,5"));
    EXPECT_EQ(edit->text(), QStringLiteral("1.5"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1.5);
    // The typed comma above became the decimal point, but a comma in a text set from code is a
    // thousands separator and is skipped by Value.
    edit->setText(QStringLiteral("1,234.5"));
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
}

// Keys never bring a thousands separator; a paste may, and what it brings must mean one
// number, or it is refused where it is pasted: the text stays as it was, and the refusal
// names the text and the caption of the field.
TEST_F(TNumEditTest, APastedTextMeansOneNumberOrIsRefused)
{
    // The buddy label supplies the name used in the refusal. Its "&" only marks the shortcut key,
    // so the message has to say "Vias".
    auto* caption = new QLabel(QStringLiteral("&Vias"), &window);
    caption->setBuddy(edit);
    recordErrors();
    edit->setDecimals(4);
    for (const auto& l : tarok::test::tresLocalidades()) {
        pinLocale(l.locale);
        for (const auto& c : tarok::test::kNumerosDigitados) {
            const QString text = tarok::test::escritoEm(c.brasil, l.locale);
            SCOPED_TRACE(text.toStdString() + " under " + l.nome);
            errors.clear();
            const QString before = pasteOverSeven(text);
            if (c.lido) {
                EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
                // An accepted paste stays exactly as it came, thousands separators included.
                EXPECT_EQ(edit->text(), text);
                EXPECT_DOUBLE_EQ(edit->Value(), c.valor);
            } else {
                EXPECT_EQ(errors, QStringList{tarok::test::recusa(text, QStringLiteral("Vias"), l.locale)});
                EXPECT_EQ(edit->text(), before);
                EXPECT_DOUBLE_EQ(edit->Value(), 7);
            }
        }
    }
}

} // namespace

namespace {

// Value keeps 15 significant digits: a text with more, pasted or typed key by key, is
// refused where it comes in, naming the caption, and the text stays as it was.
TEST_F(TNumEditTest, ANumberWithMoreDigitsThanValueKeepsIsRefused)
{
    auto* caption = new QLabel(QStringLiteral("Cliente"), &window);
    caption->setBuddy(edit);
    recordErrors();
    edit->setDecimals(0);
    // Used only to build the expected message. This test pins no locale, so the one left by the
    // fixture has to match it.
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    // 15 digits fit and 16 do not. The last text has 18 characters, but its three leading zeros do
    // not count, so it fits and is kept with them.
    for (const char* pasted : {"123456789012345", "1234567890123456", "000123456789012345"}) {
        SCOPED_TRACE(pasted);
        errors.clear();
        pasteOverSeven(QString::fromLatin1(pasted));
        if (QByteArray(pasted) == "1234567890123456") {
            EXPECT_EQ(errors, QStringList{tarok::test::recusa(QString::fromLatin1(pasted), QStringLiteral("Cliente"), brasil)});
            EXPECT_EQ(edit->text(), QStringLiteral("7"));
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
            EXPECT_EQ(edit->text(), QString::fromLatin1(pasted));
        }
    }
    errors.clear();
    // The edit is filled right up to the limit, so a single key goes past it.
    edit->setText(QStringLiteral("123456789012345"));
    edit->setCursorPosition(15);
    QTest::keyClick(edit, Qt::Key_6);
    // The refusal names the text the key would have produced, all 16 digits, and not the key
    // alone.
    EXPECT_EQ(errors, QStringList{tarok::test::recusa(QStringLiteral("1234567890123456"), QStringLiteral("Cliente"), brasil)});
    EXPECT_EQ(edit->text(), QStringLiteral("123456789012345"));
    EXPECT_DOUBLE_EQ(edit->Value(), 123456789012345.0);
}

} // namespace

namespace {

// A paste brings what keys could not: a letter, a blank, a second decimal separator, a minus
// behind a digit, a decimal separator where the edit takes none. Value would skip them and
// read another number ("10a01" as 1001), so such a text is refused where it is pasted, with
// the refusal of a number that could be two, and the text stays as it was.
TEST_F(TNumEditTest, APastedTextWithACharacterNoKeyCouldTypeIsRefused)
{
    auto* caption = new QLabel(QStringLiteral("Cliente"), &window);
    caption->setBuddy(edit);
    recordErrors();
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    pinLocale(brasil);
    // The number of decimals decides some rows: "10,5" is refused with none and kept with two. A
    // minus passes only in front, and blanks are refused at either end, as is the no-break space
    // inside. The value of a refused row is not used.
    const struct {
        int decimals;
        const char* pasted;
        bool kept;
        double value;
    } cases[] = {
        {0, "1001", true, 1001},      {0, "10a01", false, 0},   {0, "1001a", false, 0},
        {0, " 1001", false, 0},       {0, "1001 ", false, 0},   {0, "-1001", true, -1001},
        {0, "10-01", false, 0},       {0, "1001-", false, 0},   {0, "10,5", false, 0},
        {2, "10,5", true, 10.5},      {2, "-10,5", true, -10.5}, {2, "1,2,3", false, 0},
        {2, "1.234,50", true, 1234.5}, {2, "10,5x", false, 0},  {0, "1\u00A0001", false, 0},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.pasted);
        SCOPED_TRACE(std::string(c.pasted) + " with " + std::to_string(c.decimals) + " decimals");
        errors.clear();
        // Set before the paste, since the 7 that a refusal must leave is written with these
        // decimals: "7" with none, "7,00" with two.
        edit->setDecimals(uint8_t(c.decimals));
        const QString before = pasteOverSeven(text);
        if (c.kept) {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
            EXPECT_EQ(edit->text(), text);
            EXPECT_DOUBLE_EQ(edit->Value(), c.value);
        } else {
            EXPECT_EQ(errors, QStringList{tarok::test::recusa(text, QStringLiteral("Cliente"), brasil)});
            EXPECT_EQ(edit->text(), before);
            EXPECT_DOUBLE_EQ(edit->Value(), 7);
        }
    }
}

// What keys type, the filter lets through, is never refused as a paste would be.
TEST_F(TNumEditTest, TypedKeysPassTheCheckOfAPaste)
{
    // Recording starts before the first key, so that a refusal of any of them would show up in the
    // list.
    recordErrors();
    pinLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    edit->setDecimals(2);
    typeInto(QString(), 0);
    QTest::keyClicks(edit, QStringLiteral("12.5"));
    // Typed at the end of "12,5", the minus goes to the front. The same characters pasted as
    // "12,5-" would be refused, so the check must see the text the key leads to and not the order
    // of typing.
    QTest::keyClick(edit, Qt::Key_Minus);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(edit->text(), QStringLiteral("-12,5"));
    EXPECT_DOUBLE_EQ(edit->Value(), -12.5);
}

} // namespace
