#pragma once
#include "platform/soap/Remotable.h"
#include <QByteArray>
#include <QString>

namespace soap {

// A packed decimal number: sign, digits (most significant first, '0'..'9')
// and the count of those digits after the decimal point.
struct PackedDecimal {
    bool negative = false;
    QByteArray digits = "0";
    int scale = 0;

    static constexpr int MaxDigits = 64;
    bool operator==(const PackedDecimal&) const = default;
};

// An XML Schema decimal kept as its lexical text; converted on request.
class XsDecimal final : public Remotable {
public:
    XsDecimal() = default;
    explicit XsDecimal(QString text) : m_text(std::move(text)) {}

    const TypeInfo& typeInfo() const override;
    const QString& text() const { return m_text; }
    void setText(QString text) { m_text = std::move(text); }

    // Throws SoapConversionError for scientific notation, "NAN", more than
    // 64 digits or any text that is not a decimal.
    PackedDecimal toPacked() const;
    void setPacked(const PackedDecimal& value);

private:
    QString m_text;
};

} // namespace soap
