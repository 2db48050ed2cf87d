#pragma once
#include "platform/report/ReportElement.h"
#include <QList>

namespace tarok::report {

// Sub-detail bands print after the detail records, in their order, before the summary.
enum class BandKind { PageHeader, Title, ColumnHeader, Detail, Summary, PageFooter, SubDetail };

class Band {
public:
    Band() = default;
    Band(QString name, BandKind kind, double height) : m_name(std::move(name)), m_kind(kind), m_height(height) {}

    QString name() const { return m_name; }
    BandKind kind() const { return m_kind; }
    double height() const { return m_height; }
    void setHeight(double h) { m_height = h; }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }
    QColor background() const { return m_background; } // invalid: none
    void setBackground(const QColor& c) { m_background = c; }
    bool drawsTopLine() const { return m_topLine; }
    void setDrawsTopLine(bool on) { m_topLine = on; }

    QList<Element>& elements() { return m_elements; }
    const QList<Element>& elements() const { return m_elements; }
    Element& add(Element element);
    // Adds the element to the right of every element already on the band.
    Element& addToRight(Element element);
    bool remove(const QString& name);
    Element* find(const QString& name);
    const Element* find(const QString& name) const;
    Element& element(const QString& name); // std::out_of_range when missing
    double rightmostEdge() const;

private:
    QString m_name;
    BandKind m_kind = BandKind::Detail;
    double m_height = 0;
    bool m_enabled = true;
    QColor m_background;
    bool m_topLine = false;
    QList<Element> m_elements;
};

} // namespace tarok::report
