#pragma once
#include <QString>
#include <QPair>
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

// SelectedRows: the bookmarks of the selected rows (record numbers of the grid's dataset,
// from 1) in the order the user selected them.
struct TDBGrid {
    QList<int> SelectedRows;
    int SelectedRowsCount() const { return int(SelectedRows.size()); }
};

// A memo with word wrap: Lines are the lines as the control shows them, so a hard line
// longer than WrapWidth characters shows as several (0: no wrap). A line breaks after the
// last blank that fits, or at the width when no blank fits; a blank right after a full
// line ends that line and is not shown.
struct TMemo {
    int WrapWidth = 0;

    QString Text() const { return m_text; }
    void setText(const QString& text)
    {
        m_text = text;
        m_spans.clear();
    }

    QStringList Lines() const
    {
        QStringList out;
        for (const auto& [start, length] : lineSpans())
            out << m_text.mid(start, length);
        return out;
    }

    // Deletes a shown line as the control does: its text up to the start of the next line
    // (a soft wrap leaves nothing between them, a hard break goes with the line).
    // The lines that start more than a width (and its blank) before the cut wrap as before
    // and are kept; only the text from the first line near the cut on is wrapped again, in
    // the kept line list itself. Deleting lines from the last down, as the layouts do, so
    // stays linear in the text's length at every width, also where a blank after a full
    // line leaves an empty last line and the next deletion falls on the line before it.
    void DeleteLine(int index)
    {
        const qsizetype count = lineSpans().size();
        if (index < 0 || index >= count)
            return;
        const qsizetype start = m_spans[index].first;
        if (index + 1 < count)
            m_text.remove(start, m_spans[index + 1].first - start);
        else
            m_text.truncate(start);
        qsizetype keep = index;
        while (keep > 0 && WrapWidth > 0 && start - m_spans[keep - 1].first <= qsizetype(WrapWidth) + 1)
            --keep;
        const qsizetype from = m_spans[keep].first;
        m_spans.resize(keep);
        appendSpansFrom(from, m_spans);
    }

private:
    using Spans = QList<QPair<qsizetype, qsizetype>>;

    // Start and length in the text of each shown line, kept until the text or width changes.
    const Spans& lineSpans() const
    {
        if (m_spansWidth != WrapWidth || m_spans.isEmpty()) {
            m_spans.clear();
            appendSpansFrom(0, m_spans);
            m_spansWidth = WrapWidth;
        }
        return m_spans;
    }

    // The shown lines from pos, the start of a line, to the end of the text.
    void appendSpansFrom(qsizetype pos, Spans& out) const
    {
        while (pos < m_text.size()) {
            qsizetype end = pos;
            while (end < m_text.size() && m_text.at(end) != QLatin1Char('\r') && m_text.at(end) != QLatin1Char('\n'))
                ++end;
            wrap(pos, end, out);
            if (end >= m_text.size())
                break;
            // One break: CR LF, CR or LF; a final break opens no line.
            pos = end + (m_text.at(end) == QLatin1Char('\r') && end + 1 < m_text.size()
                                 && m_text.at(end + 1) == QLatin1Char('\n')
                             ? 2
                             : 1);
        }
    }

    // The shown lines of the hard line [pos, end).
    void wrap(qsizetype pos, qsizetype end, QList<QPair<qsizetype, qsizetype>>& out) const
    {
        if (WrapWidth <= 0) {
            out.append({pos, end - pos});
            return;
        }
        while (end - pos > WrapWidth) {
            if (m_text.at(pos + WrapWidth) == QLatin1Char(' ')) {
                out.append({pos, WrapWidth});
                pos += WrapWidth + 1;
                continue;
            }
            qsizetype cut = -1;
            for (qsizetype i = WrapWidth - 1; i > 0; --i)
                if (m_text.at(pos + i) == QLatin1Char(' ')) {
                    cut = i + 1;
                    break;
                }
            if (cut < 0)
                cut = WrapWidth;
            out.append({pos, cut});
            pos += cut;
        }
        out.append({pos, end - pos});
    }

    QString m_text;
    mutable Spans m_spans;
    mutable int m_spansWidth = 0;
};

} // namespace tarok::printing
