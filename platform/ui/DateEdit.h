#pragma once
#include <QDate>
#include <QLineEdit>
#include <functional>

namespace tarok::ui {

// The date edit without a time: the date is typed as text, as a person writes it, and read
// by the library's rules when the edit is left or its date is asked for. A date taken is
// shown as the writer writes it once the edit is left ("310127" becomes "31/01/2027"). A
// text those rules refuse is refused where it is typed and stays as typed: the edit keeps
// the focus with the text selected, and nothing takes a date from it (a calendar's section
// editing would carry a month or a year typed short into the next part and keep a date
// never typed).
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(QWidget* parent = nullptr);
    ~DateEdit() override;

    // How a typed text becomes a date; it refuses a text that is no date by throwing. Without
    // one only "dd/MM/yyyy" is a date.
    using DateReader = std::function<QDate(const QString& text)>;
    static void setDateReader(DateReader reader);
    // How a date is shown for typing; what it writes, the reader reads back as the same date.
    using DateWriter = std::function<QString(const QDate& date)>;
    static void setDateWriter(DateWriter writer);

    // The date of the text the edit holds now. A refused text throws what the reader threw,
    // and leaves the clerk in the edit.
    QDate date();
    void setDate(const QDate& date);

protected:
    // Tab and Shift+Tab read the date before the focus moves: a refused text keeps it here,
    // and the next control's exit handler never runs on it.
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    static QString shownText(const QDate& date);
    void showTaken(const QDate& date);
    bool m_refusing = false; // a refusal is being shown: reading again refuses silently
};

} // namespace tarok::ui
