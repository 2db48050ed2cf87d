#pragma once
#include "platform/soap/RemotableValue.h"
#include <QByteArray>
#include <QLocale>
#include <memory>

namespace cargotest {

// Namespaces as the service spells them.
inline const QString zur = QStringLiteral("http://schemas.datacontract.org/2004/07/ZUR.WebService");
QString dc(const char* path);

// The cargo client registered (once) in the run time's registries.
void registered();
std::unique_ptr<soap::RemotableValue> make(const char* type);
// A SOAP 1.1 envelope around a body.
QByteArray envelope(const QByteArray& body);
// A value of the class written as the root element `name` and read back.
QByteArray writeValue(const soap::RemotableValue& v, const QString& ns, const QString& name);

// Switches Qt's default locale (and the C locale, where pt_BR exists) to Brazilian Portuguese.
struct BrazilianLocale {
    BrazilianLocale();
    ~BrazilianLocale();
    QLocale before;
};

} // namespace cargotest
