#pragma once
#include <QString>
#include <QStringList>

namespace tarok::db {

// A list of NAME=value lines whose names match without regard to letter case.
class Params {
public:
    Params() = default;
    static Params fromText(const QString& text);

    QString text() const;           // lines ended by CR LF
    QStringList lines() const { return m_lines; }
    bool isEmpty() const { return m_lines.isEmpty(); }
    int count() const { return int(m_lines.size()); }

    bool contains(const QString& name) const;
    QString value(const QString& name) const; // "" when missing
    void setValue(const QString& name, const QString& value);
    void append(const QString& line);
    void clear() { m_lines.clear(); }

private:
    QStringList m_lines;
};

} // namespace tarok::db
