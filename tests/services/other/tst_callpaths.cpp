// One bad answer, or one request over the client's limit, meets the same
// error on every call path: document (invoke and call), RPC, HTTP GET and POST.
#include "platform/soap/HttpBindingClient.h"
#include "platform/soap/PortClient.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/TypeTable.h"
#include "services/other/OtherServices.h"
#include "tests/support/LoopbackHttpServer.h"
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

using Call = std::function<void(const QUrl&, const soap::WriteLimits&)>;

// Namespace of the probe port and of the answers built below. The expected error texts spell the
// same address out, so both must change together.
const QString telemetria = u"http://sivirafull.invalid/sivirafull/Service.asmx"_s;

// A GET binding of the telemetry service with an operation that takes no
// password, which a GET call would refuse before sending.
void registerGetProbe()
{
    // SetUp runs before each test, but a function-local static is initialised once, so the probe
    // is registered a single time per process.
    static const auto port = soap::registerInterface(
        {u"ProbeStatusHttpGet"_s, u"{00000000-0000-0000-0000-0000000000A1}"_s, u"Probe"_s, telemetria, u"utf-8"_s, {}},
        {{u"RetornarStatusVeiculo"_s, {{u"Placa"_s, u"string"_s}}, u"StatusVeiculo"_s}});
}

// One way of making a call. The result is dropped, since the tests look only at the exception that
// comes out.
struct Path {
    const char* name;
    Call call;
};

// Each entry builds a new client per call, so the URL and limits passed in apply to that call
// alone and nothing carries over between cases.
std::vector<Path> paths()
{
    return {
        {"document invoke",
         [](const QUrl& url, const soap::WriteLimits& limits) {
             // Arguments go by position. The last is the plate, the only one the GET probe takes.
             const soap::Argument args[] = {u"frigo"_s, u"s"_s, u"ABC1D23"_s};
             (void)soap::PortClient(u"SiviraFullWebServiceSoap"_s, url, {}, {}, limits).invoke(u"RetornarStatusVeiculo", args);
         }},
        {"document call",
         [](const QUrl& url, const soap::WriteLimits& limits) {
             // Same port, operation and arguments as the entry above, so a difference in outcome
             // can only come from call as against invoke.
             const soap::Argument args[] = {u"frigo"_s, u"s"_s, u"ABC1D23"_s};
             (void)soap::PortClient(u"SiviraFullWebServiceSoap"_s, url, {}, {}, limits).call(u"RetornarStatusVeiculo", args);
         }},
        {"rpc call",
         [](const QUrl& url, const soap::WriteLimits& limits) {
             // ISDMCep is registered without the Document option, as the port table in
             // tst_otherservices.cpp expects, and so takes the RPC path.
             const soap::Argument args[] = {u"h4sh"_s, u"01001000"_s, u"info"_s};
             (void)soap::PortClient(u"ISDMCep"_s, url, {}, {}, limits).call(u"ConsultaCep", args);
         }},
        {"http get",
         [](const QUrl& url, const soap::WriteLimits& limits) {
             (void)soap::HttpBindingClient(u"ProbeStatusHttpGet"_s, url, soap::HttpBindingClient::Method::Get, {}, {}, limits)
                 .invoke(u"RetornarStatusVeiculo", {u"ABC1D23"_s});
         }},
        {"http post",
         [](const QUrl& url, const soap::WriteLimits& limits) {
             (void)soap::HttpBindingClient(u"SiviraFullWebServiceHttpPost"_s, url, soap::HttpBindingClient::Method::Post, {}, {},
                                           limits)
                 .invoke(u"RetornarStatusVeiculo", {u"frigo"_s, u"s"_s, u"ABC1D23"_s});
         }},
    };
}

// Registers the ports that paths() names, so that they are known before any client is built.
class CallPaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerOtherServicesFirst();
        registerOtherServicesLast();
        registerGetProbe();
    }
};

// Uses an address where nothing listens: if a path tried to send, it would fail in the transport
// and not with the limit's message.
TEST_F(CallPaths, ARequestOverTheClientsLimitIsRefusedBeforeAnythingIsSent)
{
    QUrl nowhere;
    {
        // Destroyed at the end of this block, which leaves a well-formed URL to a port that was
        // just closed.
        LoopbackHttpServer closed({});
        nowhere = closed.url(u"/ws"_s);
    }
    soap::WriteLimits limits;
    // Low enough that the request of each path must exceed it, even the GET with its single
    // argument.
    limits.maxRequestBytes = 16;
    for (const Path& p : paths()) {
        try {
            p.call(nowhere, limits);
            ADD_FAILURE() << p.name << ": sent";
        } catch (const soap::SoapTransportError& e) {
            // Caught ahead of the general handler, so that an attempt to connect is reported as
            // such and is not left to the message check.
            ADD_FAILURE() << p.name << ": got as far as the transport: " << e.what();
        } catch (const soap::SoapError& e) {
            const QString m = e.message();
            // The size between the two fragments differs from path to path, so only the start and
            // the end are compared.
            EXPECT_TRUE(m.startsWith(u"request of ") && m.endsWith(u" bytes exceeds the limit of 16")) << p.name << ": " << e.what();
        }
    }
}

// Runs each answer through each path. The check receives only the general error and finds the
// concrete type by dynamic_cast, so one check serves all five paths.
TEST_F(CallPaths, EachBadAnswerMeetsTheSameErrorOnEveryPath)
{
    // The fault code is written with its prefix, and the check expects "s:Server" unchanged, not a
    // resolved name.
    const QByteArray fault = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><s:Fault><faultcode>s:Server</faultcode><faultstring>Placa desconhecida</faultstring></s:Fault></s:Body></s:Envelope>)";
    const struct {
        const char* what;
        LoopbackHttpServer::Reply reply;
        std::function<void(const soap::SoapError&)> check;
    } cases[] = {
        {"text/plain", {200, "text/plain", "ok"},
         [](const soap::SoapError& e) {
             const auto* http = dynamic_cast<const soap::SoapHttpError*>(&e);
             // Ruling out SoapRedirectError makes sure that a wrong content type is reported as
             // the plain HTTP error. A failed assertion leaves only this lambda, and the loop goes
             // on.
             ASSERT_TRUE(http && !dynamic_cast<const soap::SoapRedirectError*>(&e)) << e.what();
             EXPECT_STREQ(e.what(), "HTTP 200: the answer is 'text/plain', not XML");
             EXPECT_EQ(http->status(), 200);
         }},
        {"redirect", {302, "text/html", "movido", "Location: https://outro.example/ws\r\n"},
         [](const soap::SoapError& e) {
             const auto* redirect = dynamic_cast<const soap::SoapRedirectError*>(&e);
             ASSERT_TRUE(redirect) << e.what();
             EXPECT_EQ(redirect->status(), 302);
             // The target is handed to the caller as the header gave it; the request count in the
             // loop shows that it was not followed.
             EXPECT_EQ(redirect->location(), u"https://outro.example/ws"_s);
         }},
        {"fault", {500, "text/xml; charset=utf-8", fault},
         [](const soap::SoapError& e) {
             const auto* f = dynamic_cast<const soap::SoapFault*>(&e);
             // The status is 500, yet the fault in the body must win over a general HTTP error, or
             // the caller would lose the code and text.
             ASSERT_TRUE(f) << e.what();
             EXPECT_EQ(f->faultCode(), u"s:Server"_s);
             EXPECT_EQ(f->faultString(), u"Placa desconhecida"_s);
         }},
        {"empty 200", {200, "text/xml; charset=utf-8", ""},
         [](const soap::SoapError& e) {
             ASSERT_TRUE(dynamic_cast<const soap::SoapReadError*>(&e)) << e.what();
             EXPECT_STREQ(e.what(), "SOAP response: HTTP 200 without a body");
         }},
    };
    for (const auto& c : cases) {
        for (const Path& p : paths()) {
            // A new server with one queued reply for each pair, so the request count belongs to a
            // single call.
            LoopbackHttpServer server({c.reply});
            try {
                p.call(server.url(u"/ws"_s), {});
                ADD_FAILURE() << p.name << ": " << c.what << " accepted";
            } catch (const soap::SoapError& e) {
                // The assertions sit in lambdas shared by all paths; without the trace a failure
                // would not tell which path it came from.
                SCOPED_TRACE(std::string(p.name) + ": " + c.what);
                c.check(e);
            }
            // Exactly one request: the call was really sent, and neither a retry nor a followed
            // redirect came after it.
            EXPECT_EQ(server.requests().size(), 1u) << p.name << ": " << c.what;
        }
    }
}

// This binding answers with the bare result element as the root. Both its local name and its
// namespace must match, otherwise the error names what was found and what was expected.
TEST_F(CallPaths, AnHttpPostAnswerMustBeTheResultsDocument)
{
    // A proper answer for the document port, with the namespace spliced in between two raw
    // strings. Over HTTP POST it must be refused, because the root is the Envelope and not the
    // StatusVeiculo.
    const QByteArray envelope = R"(<s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/"><s:Body><RetornarStatusVeiculoResponse xmlns=")"
        + telemetria.toUtf8() + R"("><RetornarStatusVeiculoResult><Placa>ABC1D23</Placa><CodigoStatus>4</CodigoStatus></RetornarStatusVeiculoResult></RetornarStatusVeiculoResponse></s:Body></s:Envelope>)";
    const struct {
        const char* what;
        LoopbackHttpServer::Reply reply;
        // The complete message is compared, so any change to the wording in the clients has to be
        // repeated here.
        const char* error;
    } cases[] = {
        {"an HTML page", {200, "text/html; charset=utf-8", "<html><body><h1>Manutenção</h1></body></html>"},
         "HTTP 200: the answer is 'text/html; charset=utf-8', not XML"},
        {"an HTML page sent as XML", {200, "text/xml", "<html><body><h1>Manutenção</h1></body></html>"},
         "SOAP response: the answer is 'html' in '', not 'StatusVeiculo' in 'http://sivirafull.invalid/sivirafull/Service.asmx'"},
        {"a SOAP envelope", {200, "text/xml; charset=utf-8", envelope},
         "SOAP response: the answer is 'Envelope' in 'http://schemas.xmlsoap.org/soap/envelope/', not 'StatusVeiculo' in "
         "'http://sivirafull.invalid/sivirafull/Service.asmx'"},
        {"another operation's result", {200, "text/xml", "<Retorno xmlns=\"" + telemetria.toUtf8() + "\"><Id>1</Id></Retorno>"},
         "SOAP response: the answer is 'Retorno' in 'http://sivirafull.invalid/sivirafull/Service.asmx', not 'StatusVeiculo' in "
         "'http://sivirafull.invalid/sivirafull/Service.asmx'"},
        {"an empty 200", {200, "text/xml; charset=utf-8", ""}, "SOAP response: HTTP 200 without a body"},
    };
    for (const auto& c : cases) {
        LoopbackHttpServer server({c.reply});
        const soap::HttpBindingClient client(u"SiviraFullWebServiceHttpPost"_s, server.url(u"/sivirafull/Service.asmx"_s),
                                             soap::HttpBindingClient::Method::Post);
        try {
            (void)client.invoke(u"RetornarStatusVeiculo", {u"frigo"_s, u"s"_s, u"ABC1D23"_s});
            // Reached only if no exception came, which means that a foreign document passed as a
            // result.
            ADD_FAILURE() << c.what << " read as a StatusVeiculo";
        } catch (const soap::SoapError& e) {
            EXPECT_STREQ(e.what(), c.error) << c.what;
        }
    }
    // An operation without a result takes an empty answer.
    LoopbackHttpServer server({{200, "", ""}});
    const soap::HttpBindingClient client(u"SiviraFullWebServiceHttpPost"_s, server.url(u"/sivirafull/Service.asmx"_s),
                                         soap::HttpBindingClient::Method::Post);
    // The reply has neither content type nor body. The same empty 200 is an error for
    // RetornarStatusVeiculo above, since that operation has a result to read.
    EXPECT_NO_THROW((void)client.invoke(u"GravarLog", {u"frigo"_s, u"s"_s, u"texto"_s, u"arquivo.txt"_s}));
}

} // namespace
