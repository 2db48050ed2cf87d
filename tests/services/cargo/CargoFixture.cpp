/*
 * Gives the cargo tests their shared tools: namespace and envelope text, values created by type
 * name, a value written out as XML, and a scoped locale switch. make() registers the cargo types
 * itself, while writeValue() works on a value the caller has already built.
 */
#include "tests/services/cargo/CargoFixture.h"
#include "platform/soap/MessageWriter.h"
#include "platform/soap/TypeRegistry.h"
#include "services/cargo/WSCargas.h"
#include <QXmlStreamWriter>
#include <clocale>
#include <stdexcept>

namespace cargotest {

QString dc(const char* path) { return QStringLiteral("http://schemas.datacontract.org/2004/07/") + QLatin1String(path); }

void registered() { registerWSCargas(); }

std::unique_ptr<soap::RemotableValue> make(const char* type)
{
    registered();
    return soap::RemotableValue::create(QString::fromLatin1(type));
}

QByteArray envelope(const QByteArray& body)
{
    return R"(<?xml version="1.0" encoding="utf-8"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">)"
           "<s:Body>"
        + body + "</s:Body></s:Envelope>";
}

QByteArray writeValue(const soap::RemotableValue& v, const QString& ns, const QString& name)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    soap::MessageWriter().writeValue(w, ns, name, v);
    return out;
}

// `before` is default-constructed ahead of this body, so it holds the default locale in force
// until then, which the destructor puts back.
BrazilianLocale::BrazilianLocale()
{
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    std::setlocale(LC_ALL, "pt_BR.UTF-8"); // absent on some machines; Qt's locale is what the code could see
}

BrazilianLocale::~BrazilianLocale()
{
    QLocale::setDefault(before);
    std::setlocale(LC_ALL, "C");
}

} // namespace cargotest
