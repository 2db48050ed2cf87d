#include "platform/soap/HostNamespace.h"
#include <QByteArray>
#include <QRegularExpression>
#include <QtGlobal>

namespace soap {

namespace {

// A name of dot-separated labels (an IPv4 address is one too) or an IPv6 address in brackets.
// The patterns are anchored at the very end: `$` would also match before a final newline.
bool isHostName(QStringView host)
{
    static const QRegularExpression name(QRegularExpression::anchoredPattern(QStringLiteral(
        "(?:[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*")));
    static const QRegularExpression ipv6(QRegularExpression::anchoredPattern(QStringLiteral("\\[[0-9A-Fa-f:.]+\\]")));
    return name.match(host).hasMatch() || ipv6.match(host).hasMatch();
}

// A port as one number: "0443" and 443 would be two namespaces of one port.
bool isPort(QStringView port)
{
    static const QRegularExpression digits(QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,4}")));
    return digits.match(port).hasMatch() && port.toInt() <= 65535;
}

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

QString escaped(QChar c)
{
    return QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
}

// A text for a log line, each control character shown as its escape ("\u000a").
QString shown(QStringView text)
{
    QString out;
    for (const QChar c : text)
        out += isControl(c) ? escaped(c) : QString(c);
    return out;
}

} // namespace

QString hostSettingFault(QStringView value)
{
    if (value.isEmpty())
        return {};
    // A newline, a tab or any other control character would go into every namespace built on it.
    for (const QChar c : value)
        if (isControl(c))
            return QStringLiteral("a control character, %1, in the value").arg(escaped(c));
    const qsizetype schemeEnd = value.indexOf(u"://");
    if (schemeEnd < 0)
        return QStringLiteral("no scheme before the host (http:// or https://)");
    const QStringView scheme = value.left(schemeEnd);
    if (scheme != u"http" && scheme != u"https")
        return QStringLiteral("the scheme is http or https, not '%1'").arg(scheme);
    QStringView rest = value.mid(schemeEnd + 3);
    if (rest.endsWith(u'/'))
        rest.chop(1);
    const qsizetype authorityEnd = [&] {
        for (qsizetype i = 0; i < rest.size(); ++i)
            if (rest[i] == u'/' || rest[i] == u'?' || rest[i] == u'#')
                return i;
        return rest.size();
    }();
    if (authorityEnd < rest.size())
        return QStringLiteral("'%1' after the host; the setting ends with the host (and its port)")
            .arg(rest.mid(authorityEnd));
    if (rest.contains(u'@'))
        return QStringLiteral("a user name before the host");
    // An IPv6 address holds colons of its own: the port follows its closing bracket.
    qsizetype hostEnd = rest.startsWith(u'[') ? rest.indexOf(u']') : rest.indexOf(u':');
    if (rest.startsWith(u'[') && hostEnd >= 0)
        ++hostEnd;
    if (hostEnd < 0)
        hostEnd = rest.size();
    const QStringView host = rest.left(hostEnd);
    const QStringView port = rest.mid(hostEnd);
    if (host.isEmpty())
        return QStringLiteral("no host after the scheme");
    if (!isHostName(host))
        return QStringLiteral("'%1' is no host name").arg(host);
    if (!port.isEmpty() && !(port.startsWith(u':') && isPort(port.mid(1))))
        return QStringLiteral("the port is a number from 1 to 65535, not '%1'").arg(port.mid(1));
    return {};
}

QString hostNamespace(QStringView service, QStringView path)
{
    const QByteArray key = kHostSettingPrefix + service.toString().toUpper().toLatin1();
    QString host = qEnvironmentVariable(key.constData());
    if (const QString fault = hostSettingFault(host); !fault.isEmpty()) {
        qWarning("%s=%s is not taken: %s", key.constData(), qPrintable(shown(host)), qPrintable(fault));
        host.clear();
    }
    // The path supplies any slash after the host.
    if (host.endsWith(u'/'))
        host.chop(1);
    if (host.isEmpty())
        host = QStringLiteral("http://") + service.toString().toLower() + QStringLiteral(".invalid");
    return host + path.toString();
}

} // namespace soap
