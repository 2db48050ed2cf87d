#pragma once
#include "platform/report/ReportDataSource.h"
#include <QList>
#include <QMap>
#include <QStringList>

namespace tarok::test {

// Records of a report held in memory: one map of field to text per record.
class ListSource : public report::ReportDataSource {
public:
    QList<QMap<QString, QString>> rows;
    bool first() override { m_row = 0; return !rows.isEmpty(); }
    bool next() override { return ++m_row < rows.size(); }
    QString text(const QString& field) const override { return rows.value(m_row).value(field); }

private:
    qsizetype m_row = 0;
};

} // namespace tarok::test
