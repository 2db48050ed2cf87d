#pragma once
#include <QLineEdit>
#include <cstdint>
#include <functional>

namespace tarok::frame {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// The numeric edit control: while focused the user types the number in plain form
// (digits, one decimal separator, a leading minus); unfocused it paints the value with
// its decimals and, if wanted, thousands separators. The number lives in the text.
class TNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TNumEdit(QWidget* parent = nullptr);
    ~TNumEdit() override;

    // The parsed text: digits and the first decimal separator count, everything else is skipped.
    // A text put in by a person (a paste) with a thousands separator that could be the
    // decimal one, or with a character no key could type here, is refused where it is put
    // in, so that it never stands for a number.
    double Value() const;
    // Fixed notation with Decimals decimals, no thousands separators.
    void setValue(double value);

    int Decimals() const { return m_decimals; }
    void setDecimals(uint8_t decimals);
    TAlignment Alignment() const { return m_alignment; }
    void setAlignment(TAlignment alignment);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool show);
    double MinValue = 0;
    double MaxValue = 0;

    std::function<void(TNumEdit* sender)> OnOutOfRange;
    // The control's own key handler: runs first and may change or cancel the key.
    std::function<void(QObject* sender, QChar& key)> OnKeyPress;
    std::function<void(QObject* sender)> OnEnter;
    std::function<void(QObject* sender)> OnExit;

    // The text the control paints while it does not have the focus.
    QString paintedText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool wholeTextSelected() const;
    void refuse(QChar& key);
    void FilterKey(QChar& key);
    void ToggleSign(QChar& key);
    void HandleDecimalSeparator(QChar& key);
    void LimitDecimals(QChar& key);
    bool ValidateRange() const;
    // Whether keys passing the filter could have typed the text (thousands separators aside,
    // which only a paste brings and the grouping rule reads).
    bool CouldBeTyped(const QString& text) const;
    void CheckTypedText();
    QString FieldCaption() const;
    int textWidthLimit() const;

    TAlignment m_alignment = TAlignment::taRightJustify;
    uint8_t m_decimals = 2;
    bool m_showSeparator = true;
    bool m_focusFromMouse = false;
    QString m_acceptedText;
};

} // namespace tarok::frame
