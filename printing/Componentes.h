#pragma once
#include <QString>
#include <QStringList>

// Header-only: the window's controls as the layouts read them, compiled alike by the
// host that fills them and the library that reads them.
namespace tarok::printing {

struct TEdit {
    QString Text;
};

struct TCheckBox {
    bool Checked = false;
};

// TcxRadioGroup: ItemIndex -1 when no item is selected.
struct TcxRadioGroup {
    QStringList Items;
    int ItemIndex = -1;
};

// Time and date edits hold day counts (day 0 is 30 December 1899), the time as fraction.
struct TcxTimeEdit {
    double Time = 0;
};

struct TcxDateEdit {
    double Date = 0;
};

struct TDBGrid {
    int SelectedRowsCount = 0;
};

// A memo with word wrap: Lines are the lines as the control shows them, so a hard line
// longer than WrapWidth characters shows as several (0: no wrap). A line breaks after the
// last blank that fits, or at the width when no blank fits; a blank right after a full
// line ends that line and is not shown.
struct TMemo {
    int WrapWidth = 0;

    QString Text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }

    QStringList Lines() const
    {
        QStringList out;
        if (m_text.isEmpty())
            return out;
        QString text = m_text;
        text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
        QStringList hard = text.split(QLatin1Char('\n'));
        if (text.endsWith(QLatin1Char('\n')))
            hard.removeLast(); // a final line break opens no line
        for (QString line : hard) {
            if (WrapWidth <= 0) {
                out << line;
                continue;
            }
            while (line.size() > WrapWidth) {
                int cut = -1;
                if (line.at(WrapWidth) == QLatin1Char(' ')) {
                    out << line.left(WrapWidth);
                    line = line.mid(WrapWidth + 1);
                    continue;
                }
                for (int i = WrapWidth - 1; i > 0; --i)
                    if (line.at(i) == QLatin1Char(' ')) {
                        cut = i + 1;
                        break;
                    }
                if (cut < 0)
                    cut = WrapWidth;
                out << line.left(cut);
                line = line.mid(cut);
            }
            out << line;
        }
        return out;
    }

private:
    QString m_text;
};

} // namespace tarok::printing
