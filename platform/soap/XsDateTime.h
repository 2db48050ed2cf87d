#pragma once
#include "platform/soap/Remotable.h"
#include <QDateTime>
#include <QString>

namespace soap {

// An XML Schema dateTime kept as its lexical text; converted on request.
class XsDateTime final : public Remotable {
public:
    XsDateTime() = default;
    explicit XsDateTime(QString text) : m_text(std::move(text)) {}

    const TypeInfo& typeInfo() const override;
    const QString& text() const { return m_text; }
    void setText(QString text) { m_text = std::move(text); }

    // A text without offset counts as local time. Throw SoapConversionError
    // for a text that is no dateTime.
    QDateTime toLocal() const;
    QDateTime toUniversal() const;
    // Written with the local offset, or with "Z".
    void setLocal(const QDateTime& local);
    void setUniversal(const QDateTime& utc);

private:
    QDateTime parse() const;
    QString m_text = QStringLiteral("0001-01-01T00:00:00");
};

} // namespace soap
