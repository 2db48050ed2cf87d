#include "frame/TNumEdit.h"
#include "frame/FormatSettings.h"
#include "frame/NumeroDigitado.h"
#include "platform/ui/Application.h"
#include "platform/ui/Caption.h"
#include "platform/ui/DecimalKey.h"
#include "platform/ui/ExitHandler.h"
#include "platform/ui/Sound.h"
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace tarok::frame {

namespace {

constexpr ushort kCopy = 3;
constexpr ushort kBackspace = 8;
constexpr ushort kPaste = 22;
constexpr ushort kCut = 24;

QChar decimalSeparator()
{
    return LibraryFormatSettings().DecimalSeparator;
}

// The character a key press produces, or null for keys that produce none (arrows, Delete).
QChar characterOf(const QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy))
        return QChar(kCopy);
    if (event->matches(QKeySequence::Paste))
        return QChar(kPaste);
    if (event->matches(QKeySequence::Cut))
        return QChar(kCut);
    if (ui::IsKeypadDecimalKey(*event))
        return decimalSeparator();
    switch (event->key()) {
    case Qt::Key_Backspace: return QChar(kBackspace);
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Escape: return QChar(27);
    default: break;
    }
    const QString text = event->text();
    return text.size() == 1 ? text.at(0) : QChar();
}

Qt::Alignment qtAlignment(TAlignment alignment)
{
    switch (alignment) {
    case TAlignment::taLeftJustify: return Qt::AlignLeft | Qt::AlignVCenter;
    case TAlignment::taCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignRight | Qt::AlignVCenter;
    }
}

} // namespace

TNumEdit::TNumEdit(QWidget* parent)
    : QLineEdit(parent)
{
    QLineEdit::setAlignment(qtAlignment(m_alignment));
    // A person's change comes before the text's own change signal, so the text kept here
    // is still the one before it.
    connect(this, &QLineEdit::textEdited, this, [this] { ui::Application::guard([this] { CheckTypedText(); }); });
    connect(this, &QLineEdit::textChanged, this, [this] { m_acceptedText = text(); });
}

TNumEdit::~TNumEdit() = default;

double TNumEdit::Value() const
{
    const QString current = text();
    if (!objectName().isEmpty() && current == objectName())
        return 0;
    const QChar separator = decimalSeparator();
    QString plain = QStringLiteral("0");
    bool separatorSeen = false;
    for (QChar c : current) {
        if (c >= u'0' && c <= u'9') {
            plain += c;
        } else if (c == separator && !separatorSeen) {
            plain += c;
            separatorSeen = true;
        }
    }
    double value = StrToFloatDef(plain, 0);
    if (plain != QStringLiteral("0") && current.startsWith(u'-'))
        value = -value;
    return value;
}

bool TNumEdit::CouldBeTyped(const QString& text) const
{
    const QChar decimal = decimalSeparator();
    const QChar thousands = LibraryFormatSettings().ThousandSeparator;
    bool decimalSeen = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c >= u'0' && c <= u'9') || c == thousands || (c == u'-' && i == 0))
            continue;
        if (c == decimal && m_decimals > 0 && !decimalSeen) {
            decimalSeen = true;
            continue;
        }
        return false;
    }
    return true;
}

void TNumEdit::CheckTypedText()
{
    // Keys never bring the thousands separator (the filter turns it into the decimal one);
    // a paste or a drop may, and then the text must mean one number or it does not stay.
    // Nor may it bring what the key filter keeps out (a letter, a blank, a second decimal
    // separator, a minus behind a digit), which Value would skip and so read another
    // number; nor a number with more digits than Value keeps, however it came in.
    const QString typed = text();
    const bool grouped = typed.contains(LibraryFormatSettings().ThousandSeparator) && !LeNumero(typed).lido();
    if (!grouped && CouldBeTyped(typed) && DigitosSignificativos(typed) <= NumeroDigitado::kDigitosPontoFlutuante)
        return;
    setText(m_acceptedText);
    throw EConvertError(MensagemNumeroRecusado(typed, FieldCaption()));
}

QString TNumEdit::FieldCaption() const
{
    // The caption a person reads beside the control: the label it is the buddy of.
    const QString caption = ui::CaptionOf(this);
    return caption.isEmpty() ? objectName() : caption;
}

void TNumEdit::setValue(double value)
{
    setText(FloatToStrFixed(value, m_decimals));
    if (hasFocus())
        selectAll();
    update();
}

void TNumEdit::setDecimals(uint8_t decimals)
{
    const double value = Value();
    m_decimals = decimals;
    setValue(value);
}

void TNumEdit::setAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    QLineEdit::setAlignment(qtAlignment(alignment));
    if (hasFocus())
        selectAll();
}

void TNumEdit::setShowSeparator(bool show)
{
    if (show == m_showSeparator)
        return;
    m_showSeparator = show;
    update();
}

QString TNumEdit::paintedText() const
{
    return m_showSeparator ? FloatToStrNumber(Value(), m_decimals) : FloatToStrFixed(Value(), m_decimals);
}

bool TNumEdit::wholeTextSelected() const
{
    return selectedText().size() == text().size();
}

void TNumEdit::refuse(QChar& key)
{
    ui::Sound::Beep();
    key = QChar();
}

void TNumEdit::FilterKey(QChar& key)
{
    if (key == u'.' || key == u',')
        key = decimalSeparator();
    const ushort k = key.unicode();
    const bool accepted = k == kCopy || k == kBackspace || k == kPaste || k == kCut || key == u','
        || key == u'-' || key == u'.' || key == decimalSeparator() || (key >= u'0' && key <= u'9');
    if (!accepted) {
        refuse(key);
        return;
    }
    // Nothing may be typed in front of the minus.
    if (Value() < 0 && cursorPosition() == 0 && !hasSelectedText() && key != u'-') {
        refuse(key);
        return;
    }
    if (key == decimalSeparator() && m_decimals == 0)
        refuse(key);
}

void TNumEdit::ToggleSign(QChar& key)
{
    if (wholeTextSelected())
        return; // the minus replaces the selection
    const int caret = cursorPosition();
    const int length = int(text().size());
    const double value = Value();
    if (value > 0)
        setText(u'-' + text());
    else if (value < 0)
        setText(text().mid(1));
    setCursorPosition(std::max(0, caret + int(text().size()) - length));
    key = QChar();
}

void TNumEdit::HandleDecimalSeparator(QChar& key)
{
    const QChar separator = decimalSeparator();
    const QString current = text();
    const bool whole = wholeTextSelected();
    const int separatorAt = int(current.indexOf(separator));
    if (separatorAt >= 0 && !whole) {
        setCursorPosition(separatorAt + 1);
        key = QChar();
        return;
    }
    const int caret = cursorPosition();
    if (!whole && caret + m_decimals < current.size()) {
        // Keep at most Decimals digits after the separator the edit control inserts next.
        setText(current.left(caret + m_decimals));
        setCursorPosition(caret);
    }
}

void TNumEdit::LimitDecimals(QChar& key)
{
    const QString current = text();
    const int separatorAt = int(current.indexOf(decimalSeparator())); // 0-based: p - 1
    if (separatorAt < 0 || hasSelectedText())
        return;
    const int caret = cursorPosition();
    if (caret < separatorAt + 1 || current.size() - separatorAt - 1 < m_decimals)
        return;
    if (caret < current.size()) {
        setText(current.left(current.size() - 1)); // the typed digit takes the last one's place
        setCursorPosition(caret);
    } else {
        refuse(key);
    }
}

int TNumEdit::textWidthLimit() const
{
    const QMargins margins = textMargins();
    return contentsRect().width() - margins.left() - margins.right() - 4;
}

void TNumEdit::keyPressEvent(QKeyEvent* event)
{
    const QChar original = characterOf(event);
    if (original.isNull()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QChar key = original;
    if (OnKeyPress) {
        bool failed = true;
        ui::Application::guard([&] {
            OnKeyPress(this, key);
            failed = false;
        });
        if (failed)
            return;
    }
    if (!key.isNull())
        FilterKey(key);
    if (key == u'-')
        ToggleSign(key);
    if (!key.isNull() && key == decimalSeparator())
        HandleDecimalSeparator(key);
    if (!key.isNull() && key.unicode() != kBackspace)
        LimitDecimals(key);
    if (key.isNull()) {
        event->accept();
        return;
    }

    const QString before = text();
    const int caret = cursorPosition();
    if (key == original) {
        QLineEdit::keyPressEvent(event);
    } else {
        QKeyEvent replaced(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
        QLineEdit::keyPressEvent(&replaced);
        event->accept();
    }
    // No horizontal scrolling: text that would grow wider than the control is not taken.
    if (text().size() > before.size() && fontMetrics().horizontalAdvance(text()) > textWidthLimit()) {
        setText(before);
        setCursorPosition(caret);
    }
}

void TNumEdit::inputMethodEvent(QInputMethodEvent* event)
{
    // A letter composed from a dead key, or any text an input method commits, comes in
    // as text rather than keys: each character passes the key filter as a typed key would.
    // A number has nothing to compose, so no text in composition is shown.
    const QString committed = event->commitString();
    event->accept();
    for (QChar c : committed) {
        QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        keyPressEvent(&typed);
    }
}

void TNumEdit::focusInEvent(QFocusEvent* event)
{
    setText(FloatToStrFixed(Value(), m_decimals));
    QLineEdit::focusInEvent(event);
    m_focusFromMouse = event->reason() == Qt::MouseFocusReason;
    if (OnEnter)
        ui::Application::guard([this] { OnEnter(this); });
    selectAll();
}

void TNumEdit::mousePressEvent(QMouseEvent* event)
{
    // The press that brought the focus still selects the whole text.
    const bool entering = m_focusFromMouse;
    m_focusFromMouse = false;
    QLineEdit::mousePressEvent(event);
    if (entering && event->button() == Qt::LeftButton)
        selectAll();
}

bool TNumEdit::ValidateRange() const
{
    if (MinValue == 0 && MaxValue == 0)
        return true;
    const double value = Value();
    return MinValue <= value && value <= MaxValue;
}

void TNumEdit::focusOutEvent(QFocusEvent* event)
{
    m_focusFromMouse = false;
    const auto reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
        QLineEdit::focusOutEvent(event);
        return; // the window lost activation; the control is not left
    }
    QLineEdit::focusOutEvent(event);
    // The clerk is being sent back to a control that refused: this one was never entered.
    if (ui::ExitHandler::sendingBack())
        return;
    if (!ValidateRange()) {
        if (OnOutOfRange)
            ui::Application::guard([this] { OnOutOfRange(this); });
        else
            ui::Sound::Beep();
        selectAll();
        ui::ExitHandler::sendBack(this);
        return;
    }
    update();
    if (OnExit) {
        bool failed = true;
        ui::Application::guard([&] {
            OnExit(this);
            failed = false;
        });
        if (failed)
            ui::ExitHandler::sendBack(this);
    }
}

void TNumEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame option;
    initStyleOption(&option);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &option, &painter, this);
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    r = r.marginsRemoved(textMargins());
    const QString shown = paintedText();
    const QFontMetrics metrics(font());
    const int width = metrics.horizontalAdvance(shown);
    constexpr int margin = 2; // the edit's own left margin
    int left = r.left() + margin;
    if (m_alignment == TAlignment::taRightJustify)
        left = r.left() + r.width() - width - margin - 1;
    else if (m_alignment == TAlignment::taCenter)
        left = (r.left() + r.left() + r.width() - width) / 2;
    painter.setClipRect(r);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
    const int baseline = r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(left, baseline, shown);
}

} // namespace tarok::frame

// The edit's meta-object in its own object file: a host that makes a certificate window links
// the edit from the host kit without the frame's other windows, which one moc unit would pull in.
#include "moc_TNumEdit.cpp"
