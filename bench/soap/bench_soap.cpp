// Reading and writing a large response against a bare XML pass, and the cost
// of the cargo client's load-time registration.
#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageWriter.h"
#include "platform/soap/PortRegistry.h"
#include "platform/soap/TypeRegistry.h"
#include "platform/soap/XsDecimal.h"
#include "services/cargo/WSCargas.h"
#include "services/cargo/WSCargas_p.h"
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <fstream>
#include <functional>
#include <malloc.h>
#include <string>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Items = 10'000;

// A load summary whose envelope holds 10,000 orders.
std::unique_ptr<RemotableValue> bigResponse()
{
    // Registration comes first because the values below are created by type name.
    registerWSCargas();
    auto envelope = RemotableValue::create(u"RetornoOfCargapqvO6z3K");
    auto carga = RemotableValue::create(u"CargaResumo");
    carga->setText(u"NumeroCarga", u"C-1"_s);
    SoapArray pedidos;
    pedidos.reserve(Items);
    for (int i = 0; i < Items; ++i) {
        auto p = RemotableValue::create(u"PedidoResumo");
        p->setText(u"NumeroPedidoEmbarcador", u"PED-%1"_s.arg(i));
        p->setInteger(u"Protocolo", i);
        pedidos.emplace_back(std::unique_ptr<Remotable>(std::move(p)));
    }
    (void)carga->setArray(u"Pedidos", std::move(pedidos));
    (void)envelope->setObject(u"Objeto", std::move(carga));
    envelope->setBoolean(u"Status", true);
    return envelope;
}

// Wraps the value the way the reader expects to find it: for BuscarCarga, a BuscarCargaResponse
// element holding a BuscarCargaResult inside the SOAP body.
QByteArray writeResponse(const RemotableValue& envelope, const QString& operation)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    const QString soapNs = QString::fromUtf16(SoapEnvelopeNamespace);
    w.writeStartDocument();
    // No element is open yet, so Qt declares the prefix s on the next one, the Envelope.
    w.writeNamespace(soapNs, u"s"_s);
    w.writeStartElement(soapNs, u"Envelope"_s);
    w.writeStartElement(soapNs, u"Body"_s);
    // The Body start tag is still open, so the default namespace is declared there and the
    // response element needs no prefix.
    w.writeDefaultNamespace(u"http://tempuri.org/"_s);
    w.writeStartElement(u"http://tempuri.org/"_s, operation + u"Response"_s);
    MessageWriter().writeValue(w, u"http://tempuri.org/"_s, operation + u"Result"_s, envelope);
    // Also closes every element still open, which is why no end element is written by hand.
    w.writeEndDocument();
    return out;
}

// The floor for BM_ReadResponse: the same bytes tokenised with no values built. Both report bytes
// per second, so the two rates compare directly.
void BM_BareXmlPass(benchmark::State& state)
{
    const QByteArray bytes = writeResponse(*bigResponse(), u"BuscarResumoCargaPorCodigosIntegracao"_s);
    for (auto _ : state) {
        QXmlStreamReader r(bytes);
        qsizetype chars = 0;
        // The text is touched and its length summed so that the pass includes fetching character
        // data, not just stepping over tokens.
        while (!r.atEnd())
            if (r.readNext() == QXmlStreamReader::Characters)
                chars += r.text().size();
        benchmark::DoNotOptimize(chars);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_BareXmlPass)->Unit(benchmark::kMillisecond);

void BM_ReadResponse(benchmark::State& state)
{
    const QByteArray bytes = writeResponse(*bigResponse(), u"BuscarResumoCargaPorCodigosIntegracao"_s);
    for (auto _ : state) {
        auto v = MessageReader().response(bytes, u"ICargas", u"BuscarResumoCargaPorCodigosIntegracao");
        benchmark::DoNotOptimize(v.get());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadResponse)->Unit(benchmark::kMillisecond);

// The envelope is built once outside the loop; each iteration writes into a new, empty byte array,
// so the array's growth is part of the time.
void BM_WriteResponse(benchmark::State& state)
{
    const auto envelope = bigResponse();
    for (auto _ : state) {
        QByteArray bytes = writeResponse(*envelope, u"BuscarResumoCargaPorCodigosIntegracao"_s);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteResponse)->Unit(benchmark::kMillisecond);

// Both directions in one iteration, with the written bytes fed straight to the reader.
void BM_WriteAndReadResponse(benchmark::State& state)
{
    const auto envelope = bigResponse();
    for (auto _ : state) {
        const QByteArray bytes = writeResponse(*envelope, u"BuscarResumoCargaPorCodigosIntegracao"_s);
        auto v = MessageReader().response(bytes, u"ICargas", u"BuscarResumoCargaPorCodigosIntegracao");
        benchmark::DoNotOptimize(v.get());
    }
}
BENCHMARK(BM_WriteAndReadResponse)->Unit(benchmark::kMillisecond);

// A load record as the service sends it: every plain element filled, every
// record and list nil.
std::unique_ptr<RemotableValue> filledCarga(int n)
{
    auto v = RemotableValue::create(u"CargaIntegracao");
    // The record is filled from its registered description rather than a list of names, so it
    // follows the type when members are added. The same index i must address both members() and
    // memberType().
    const TypeInfo& t = v->typeInfo();
    for (int i = 0; i < t.memberCount(); ++i) {
        const ElementInfo& e = *t.members()[size_t(i)].element;
        const TypeInfo& type = v->memberType(i);
        switch (type.kind()) {
        case TypeKind::Enumeration: v->setEnumIndex(e.name, 1); break;
        case TypeKind::Array: (void)v->setArray(e.name, {}); break;
        case TypeKind::Class: (void)v->setObject(e.name, nullptr); break;
        case TypeKind::Builtin:
            switch (type.builtin()) {
            // The text is the first eight letters of the element's name and the record number:
            // NumeroCarga in record 7 becomes "NumeroCa 7".
            case Builtin::String: v->setText(e.name, u"%1 %2"_s.arg(e.name.left(8)).arg(n)); break;
            case Builtin::Boolean: v->setBoolean(e.name, n % 2); break;
            case Builtin::Decimal: (void)v->setObject(e.name, std::make_unique<XsDecimal>(u"1234.56"_s)); break;
            // The builtin types not named above are all set as integers.
            default: v->setInteger(e.name, n); break;
            }
        }
    }
    return v;
}

// A response body of about 30 MiB holding an array of records, built by
// `item(i)` and wrapped in the envelope of `operation`.
QByteArray largeArrayResponse(const QString& operation, const QString& envelopeType,
                              const std::function<std::unique_ptr<RemotableValue>(int)>& item)
{
    auto build = [&](int count) {
        auto envelope = RemotableValue::create(envelopeType);
        SoapArray items;
        for (int i = 0; i < count; ++i)
            items.emplace_back(std::unique_ptr<Remotable>(item(i)));
        (void)envelope->setArray(u"Objeto", std::move(items));
        envelope->setBoolean(u"Status", true);
        return writeResponse(*envelope, operation);
    };
    // A sample of 100 records gives the size per record. If it took 200,000 bytes, the count would
    // be 31,457,280 x 100 / 200,000 = 15,728. The product is above 3.1 billion, past a 32-bit int,
    // hence the qint64.
    const qsizetype hundred = build(100).size();
    return build(int((qint64(30) << 20) * 100 / hundred));
}

// Loads with every plain element filled (0), loads with every element nil
// (1), and small protocol records (2).
QByteArray peakShape(int shape)
{
    registerWSCargas();
    switch (shape) {
    case 0: return largeArrayResponse(u"BuscarCarga"_s, u"RetornoOfArrayOfCargaIntegracaoVQbIXuKl"_s, filledCarga);
    case 1:
        return largeArrayResponse(u"BuscarCarga"_s, u"RetornoOfArrayOfCargaIntegracaoVQbIXuKl"_s, [](int) {
            auto v = RemotableValue::create(u"CargaIntegracao");
            const TypeInfo& t = v->typeInfo();
            for (int i = 0; i < t.memberCount(); ++i) {
                const TypeInfo& type = v->memberType(i);
                const QString& name = t.members()[size_t(i)].element->name;
                // Arrays become empty lists, decimals get a zero and the other object types null;
                // members that match no branch are left as create made them.
                if (type.kind() == TypeKind::Array)
                    (void)v->setArray(name, {});
                else if (type.builtin() == Builtin::Decimal)
                    (void)v->setObject(name, std::make_unique<XsDecimal>(u"0"_s));
                else if (type.isObjectType())
                    (void)v->setObject(name, nullptr);
            }
            return v;
        });
    default:
        return largeArrayResponse(u"GerarEncaixeRetira"_s, u"RetornoOfArrayOfProtocolosVQbIXuKl"_s, [](int i) {
            auto v = RemotableValue::create(u"Protocolos");
            v->setInteger(u"protocoloIntegracaoCarga", i);
            v->setInteger(u"protocoloIntegracaoPedido", 100000 + i);
            return v;
        });
    }
}

// Finds the line that begins with the key and returns its number: "VmRSS:   5120 kB" gives 5120,
// because stol skips the blanks and stops at the unit. Returns -1 when no line has the key.
long statusKb(const char* key)
{
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(std::char_traits<char>::length(key)));
    return -1;
}

// The reader's peak memory on a large array response, as a multiple of the
// body: resident memory's high-water mark, reset before the read, less what
// was resident before it.
void BM_ReadPeakMemory(benchmark::State& state)
{
    const QByteArray bytes = peakShape(int(state.range(0)));
    // Must name the operation peakShape wrote the body for, since the response and result elements
    // carry that name.
    const QString operation = state.range(0) == 2 ? u"GerarEncaixeRetira"_s : u"BuscarCarga"_s;
    ReadLimits limits;
    // Leaves room for a body of about 30 MiB.
    limits.maxBytes = 64 << 20;
    double ratio = 0;
    for (auto _ : state) {
        // Returns free heap pages to the kernel first. Pages left resident from earlier work could
        // be reused by the read without raising resident memory, and the ratio would come out too
        // low.
        malloc_trim(0);
        // Writing 5 makes Linux reset VmHWM to the current resident size. The temporary stream
        // closes at the end of the statement, so the reset has happened before the baseline is
        // read.
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = statusKb("VmRSS:");
        // Bytes in use in the heap plus those in separately mapped blocks; large allocations
        // appear only in the second.
        const size_t heapBefore = mallinfo2().uordblks + mallinfo2().hblkhd;
        auto v = MessageReader(soapTypeRegistry(), soapPortRegistry(), limits).response(bytes, u"ICargas", operation);
        const long peak = statusKb("VmHWM:");
        // Taken while v is alive, so the difference is what the finished result holds on to, as
        // opposed to the peak reached while reading.
        state.counters["kept_per_body"] = double(mallinfo2().uordblks + mallinfo2().hblkhd - heapBefore) / double(bytes.size());
        state.counters["items"] = double(v->array(u"Objeto").size());
        benchmark::DoNotOptimize(v.get());
        // The status figures are in kB: a rise of 61,440 kB over a body of 31,457,280 bytes is a
        // ratio of 2.0.
        ratio = double(peak - before) * 1024.0 / double(bytes.size());
    }
    state.counters["body_MiB"] = double(bytes.size()) / (1 << 20);
    state.counters["peak_per_body"] = ratio;
}
BENCHMARK(BM_ReadPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1)->Arg(2);

// The cargo client's registrations into fresh registries, as at load.
void BM_RegisterCargas(benchmark::State& state)
{
    for (auto _ : state) {
        // Each pass needs empty registries, and building them is kept out of the time.
        state.PauseTiming();
        auto types = std::make_unique<TypeRegistry>();
        auto ports = std::make_unique<PortRegistry>();
        state.ResumeTiming();
        auto r = cargas::registerCargas(*types, *ports);
        benchmark::DoNotOptimize(r.port.get());
        // Tearing down is untimed as well. The clock is started again at the end so that it is
        // running when the loop takes its next step.
        state.PauseTiming();
        ports.reset();
        types.reset();
        r = {};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegisterCargas)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
