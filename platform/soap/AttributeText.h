#pragma once
#include <QString>
#include <utility>
#include <vector>

namespace soap {

// An attribute list as registered for elements, results and parameters:
// [Key="value", Key2="value2"], optionally preceded by an external name.
struct AttributeText {
    QString externalName;
    std::vector<std::pair<QString, QString>> attributes;

    QString value(QStringView key) const; // empty when absent

    static AttributeText parse(const QString& text);
    static QString format(const std::vector<std::pair<QString, QString>>& attributes);
};

} // namespace soap
