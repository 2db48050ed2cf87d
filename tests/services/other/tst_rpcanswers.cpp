// RPC/encoded answers of the postal-code port: shared references, bodies
// built to exhaust memory, and answers that belong to another operation.
#include "platform/soap/MessageReader.h"
#include "platform/soap/RpcTree.h"
#include "platform/soap/SoapError.h"
#include "services/other/OtherServices.h"
#include "tests/support/RpcAnswers.h"
#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using namespace tarok::testing;

namespace {

// Reads a body as the answer to ConsultaCep. The registries are spelled out because the limits
// come after them in the constructor; leaving limits out gives the defaults. Refusals reach the
// test as SoapReadError.
soap::Reply read(const QByteArray& body, soap::ReadLimits limits = {})
{
    return soap::MessageReader(soap::soapTypeRegistry(), soap::soapPortRegistry(), limits).reply(body, u"ISDMCep", u"ConsultaCep");
}

// Returns a reference into the item, so the reply that owns it has to stay alive while the
// reference is used. An item without a value makes std::get throw before the cast is reached.
const soap::RemotableValue& cep(const soap::Item& item)
{
    const auto* v = dynamic_cast<const soap::RemotableValue*>(std::get<std::unique_ptr<soap::Remotable>>(item).get());
    if (!v)
        throw std::logic_error("no CepStruct");
    return *v;
}

class RpcAnswers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Has to come before any read(), which looks up the port and its types in the global
        // registries.
        registerOtherServicesFirst();
        registerOtherServicesLast();
    }
};

TEST_F(RpcAnswers, ReferencesToOneValueAreCopiesCountedAgainstTheirLimit)
{
    // Each copy of a CepStruct is seven elements; the first reading is free.
    soap::ReadLimits limits;
    // 14 allows two copies of seven elements. Three references need the free first reading plus 2
    // x 7 = 14, exactly the limit; a fourth would bring the copies to 21 and is refused.
    limits.maxReferenceCopies = 14;
    const soap::Reply three = read(consultaCep(repeated(R"(<item href="#1"/>)", 3), {}, cepStruct), limits);
    ASSERT_EQ(three.array.size(), 3u);
    for (const soap::Item& item : three.array) {
        EXPECT_EQ(cep(item).text(u"endereco"), u"Praça da Sé");
        EXPECT_EQ(cep(item).text(u"bairro"), u"Sé");
    }
    EXPECT_NE(&cep(three.array[0]), &cep(three.array[1])); // each value owns its own copy

    // Taken while the three values above are still alive, so the count is a baseline and not zero.
    // The refused read must return to it, which shows that the values built before the exception
    // were released.
    const long live = soap::DataContext::liveObjects();
    try {
        (void)read(consultaCep(repeated(R"(<item href="#1"/>)", 4), {}, cepStruct), limits);
        FAIL() << "a fourth reference was read";
    } catch (const soap::SoapReadError& e) {
        EXPECT_STREQ(e.what(), "SOAP response: references copy more than 14 elements");
    }
    EXPECT_EQ(soap::DataContext::liveObjects(), live);
}

TEST_F(RpcAnswers, AFanOutOfReferencesIsRefusedUnderTheDefaultLimit)
{
    // 20,000 references to one value would be 140,000 elements of copies.
    const QByteArray body = consultaCep(repeated(R"(<item href="#1"/>)", 20000), {}, cepStruct);
    // With seven elements a copy, 65536 leaves room for 9362 copies, so the reading has to stop
    // less than halfway through the items.
    try {
        (void)read(body);
        FAIL() << "the fan-out was read";
    } catch (const soap::SoapReadError& e) {
        EXPECT_STREQ(e.what(), "SOAP response: references copy more than 65536 elements");
    }
    // What the answer holds before any value is made: a small multiple of the body.
    const soap::rpc::Tree tree(body, {});
    // Building the tree succeeds on the body that read() refuses, because references are not
    // expanded at that stage.
    EXPECT_LE(tree.memoryBytes(), 4u * size_t(body.size())) << "body " << body.size();
}

TEST_F(RpcAnswers, ReferencesThatGoRoundInACircleAreRefused)
{
    // The item points to a, a points to b, and b points back to a, so no value is ever reached.
    // The nesting limit ends the chase, and the error names the item where it began.
    const QByteArray body = consultaCep(R"(<item href="#a"/>)", {}, R"(<x id="a" href="#b"/><x id="b" href="#a"/>)");
    try {
        (void)read(body);
        FAIL() << "a circle of references was read";
    } catch (const soap::SoapReadError& e) {
        EXPECT_STREQ(e.what(), "SOAP response: element 'item': references nested too deep");
    }
}

TEST_F(RpcAnswers, LargeBodiesOfEmptyAndOfSmallElementsAreReadInASmallMultipleOfTheirSize)
{
    // Both bodies are mostly tiny elements, where the cost per element counts most. An <a/> takes
    // 4 bytes, so a limit of four times the body leaves about 16 bytes for each; a <cep>0100</cep>
    // takes 15 and leaves about 60.
    const struct {
        const char* what;
        QByteArray body;
    } cases[] = {
        // Empty elements the wrapper carries beside the result.
        {"empty elements", consultaCep(R"(<item href="#1"/>)", repeated("<a/>", 250000), cepStruct)},
        // Small elements inside the value, each one overwriting the last.
        {"small elements", consultaCep(R"(<item href="#1"/>)", {},
                                       R"(<NS2:CepStruct id="1" xmlns:NS2="urn:ActionWebService">)"
                                           + repeated("<cep>0100</cep>", 100000) + "<uf>SP</uf></NS2:CepStruct>")},
    };
    for (const auto& c : cases) {
        const soap::rpc::Tree tree(c.body, {});
        EXPECT_LE(tree.memoryBytes(), 4u * size_t(c.body.size())) << c.what << ", body " << c.body.size();
        // The tree alone is measured above; this shows that the same body also decodes, with the
        // filler leaving the result intact.
        const soap::Reply reply = read(c.body);
        ASSERT_EQ(reply.array.size(), 1u) << c.what;
        EXPECT_EQ(cep(reply.array[0]).text(u"uf"), u"SP") << c.what;
    }
    // The last of many small elements is the one kept.
    EXPECT_EQ(cep(read(cases[1].body).array[0]).text(u"cep"), u"0100");
}

TEST_F(RpcAnswers, AnAnswerForAnotherOperationIsRefused)
{
    // Apart from the wrapper's name this is a readable answer with a valid reference, so the name
    // alone must cause the refusal.
    const QByteArray other = rpcEnvelope(R"(<NS1:ConsultaEnderecoResponse xmlns:NS1="urn:U_SDM-ISDMCep"><return xsi:type="SOAP-ENC:Array"><item href="#1"/></return></NS1:ConsultaEnderecoResponse>)"
                                         + cepStruct);
    try {
        (void)read(other);
        FAIL() << "another operation's answer was read";
    } catch (const soap::SoapReadError& e) {
        EXPECT_STREQ(e.what(), "SOAP response: the answer is 'ConsultaEnderecoResponse', not 'ConsultaCepResponse'");
    }
    // The operation's own answer is read.
    EXPECT_EQ(read(consultaCep(R"(<item href="#1"/>)", {}, cepStruct)).array.size(), 1u);
}

TEST_F(RpcAnswers, NilInEitherSpellingReadsAsNoValue)
{
    // Both are legal spellings of true for an XML boolean.
    for (const char* nil : {"true", "1"}) {
        // A nil element reads as no value, whatever text it carries.
        const QByteArray body = consultaCep(R"(<item href="#1"/><item xsi:nil=")" + QByteArray(nil) + R"("/>)", {},
            R"(<NS2:CepStruct id="1" xmlns:NS2="urn:ActionWebService"><cep xsi:nil=")" + QByteArray(nil)
                + R"(">01001000</cep><uf>SP</uf></NS2:CepStruct>)");
        const soap::Reply reply = read(body);
        ASSERT_EQ(reply.array.size(), 2u) << nil;
        EXPECT_EQ(cep(reply.array[0]).text(u"cep"), QString()) << nil;
        EXPECT_EQ(cep(reply.array[0]).text(u"uf"), u"SP") << nil;
        // A nil item keeps its place in the array as an entry without a value, which is why the
        // size above is 2.
        EXPECT_TRUE(std::holds_alternative<std::monostate>(reply.array[1])) << nil;
    }
    // Any other value is no nil.
    const soap::Reply notNil = read(consultaCep(R"(<item xsi:nil="0"><uf>RJ</uf></item>)"));
    // The item has neither a reference nor a type of its own, so its members are read inline with
    // the type the operation declares.
    EXPECT_EQ(cep(notNil.array.at(0)).text(u"uf"), u"RJ");
}

TEST_F(RpcAnswers, AnEnvelopeOfAnotherNamespaceIsRefused)
{
    QByteArray body = consultaCep(R"(<item href="#1"/>)", {}, cepStruct);
    // Changes the envelope's namespace from SOAP 1.1 to 1.2 and nothing else. If the text were not
    // found, the body would be read normally and the FAIL below would report it.
    body.replace("http://schemas.xmlsoap.org/soap/envelope/", "http://www.w3.org/2003/05/soap-envelope");
    try {
        (void)read(body);
        FAIL() << "a SOAP 1.2 envelope was read";
    } catch (const soap::SoapReadError& e) {
        EXPECT_STREQ(e.what(), "SOAP response: the document is no SOAP 1.1 envelope");
    }
}

} // namespace
