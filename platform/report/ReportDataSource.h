#pragma once
#include <QString>

namespace tarok::report {

// The records a report's detail band prints, walked once from the first.
class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual bool first() = 0; // true when there is a record
    virtual bool next() = 0;  // true when it moved to another record
    virtual QString text(const QString& fieldName) const = 0;
};

} // namespace tarok::report
