// The setting of a service's host: a scheme and a host, a port after it from 1 to 65535, and
// nothing else, a control character least of all, since the namespace is built on it.
#include "platform/soap/HostNamespace.h"
#include <gtest/gtest.h>

namespace {

TEST(HostSetting, APortIsTakenUpTo65535)
{
    const struct {
        const char* value;
        const char* fault; // empty where the value is taken
    } cases[] = {
        {"https://ws.example.com.br:65535", ""},
        {"https://ws.example.com.br:65536", "the port is a number from 1 to 65535, not '65536'"},
        {"https://ws.example.com.br:1", ""},
        {"https://ws.example.com.br:0", "the port is a number from 1 to 65535, not '0'"},
        {"http://[::1]:65535", ""},
        {"http://[::1]:65536", "the port is a number from 1 to 65535, not '65536'"},
        {"https://ws.example.com.br:99999", "the port is a number from 1 to 65535, not '99999'"},
        {"https://ws.example.com.br:655350", "the port is a number from 1 to 65535, not '655350'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(soap::hostSettingFault(QString::fromLatin1(c.value)), QString::fromLatin1(c.fault)) << c.value;
}

TEST(HostSetting, AControlCharacterAnywhereIsRefused)
{
    const struct {
        QString value;
        const char* fault;
    } cases[] = {
        {"https://ws.example.com.br\n", "a control character, \\u000a, in the value"},
        {"https://ws.example.com.br\r\n", "a control character, \\u000d, in the value"},
        {"https://ws.example.com.br:8080\n", "a control character, \\u000a, in the value"},
        {"https://ws.example.com.br/\n", "a control character, \\u000a, in the value"},
        {"\nhttps://ws.example.com.br", "a control character, \\u000a, in the value"},
        {"https://ws.exam\tple.com.br", "a control character, \\u0009, in the value"},
        {"https://ws.example.com.br" + QString(QChar(0)), "a control character, \\u0000, in the value"},
        {"https://ws.example.com.br\x7f", "a control character, \\u007f, in the value"},
        {"https://ws.example.com.br" + QString(QChar(0x85)), "a control character, \\u0085, in the value"},
        {"http://[::1]\n", "a control character, \\u000a, in the value"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(soap::hostSettingFault(c.value), QString::fromLatin1(c.fault)) << c.value.toStdString();
}

// What is refused is no namespace: the service's host falls back to one no service declares.
TEST(HostSetting, ARefusedHostBuildsNoNamespace)
{
    qputenv("TAROK_SOAP_HOST_PROBE", "https://ws.example.com.br\n");
    EXPECT_EQ(soap::hostNamespace(u"PROBE", u"/p"), QStringLiteral("http://probe.invalid/p"));
    qputenv("TAROK_SOAP_HOST_PROBE", "https://ws.example.com.br:65535");
    EXPECT_EQ(soap::hostNamespace(u"PROBE", u"/p"), QStringLiteral("https://ws.example.com.br:65535/p"));
    qunsetenv("TAROK_SOAP_HOST_PROBE");
}

} // namespace
