// Reading and writing a large response against a bare XML pass, and the cost
// of the cargo client's load-time registration.
#include "platform/soap/MessageReader.h"
#include "platform/soap/MessageWriter.h"
#include "platform/soap/PortRegistry.h"
#include "platform/soap/TypeRegistry.h"
#include "services/cargo/WSCargas.h"
#include "services/cargo/WSCargas_p.h"
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>

using namespace soap;
using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int Items = 10'000;

// A load summary whose envelope holds 10,000 orders.
std::unique_ptr<RemotableValue> bigResponse()
{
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

QByteArray writeResponse(const RemotableValue& envelope)
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    const QString soapNs = QString::fromUtf16(SoapEnvelopeNamespace);
    w.writeStartDocument();
    w.writeNamespace(soapNs, u"s"_s);
    w.writeStartElement(soapNs, u"Envelope"_s);
    w.writeStartElement(soapNs, u"Body"_s);
    w.writeDefaultNamespace(u"http://tempuri.org/"_s);
    w.writeStartElement(u"http://tempuri.org/"_s, u"BuscarResumoCargaPorCodigosIntegracaoResponse"_s);
    MessageWriter().writeValue(w, u"http://tempuri.org/"_s, u"BuscarResumoCargaPorCodigosIntegracaoResult"_s, envelope);
    w.writeEndDocument();
    return out;
}

void BM_BareXmlPass(benchmark::State& state)
{
    const QByteArray bytes = writeResponse(*bigResponse());
    for (auto _ : state) {
        QXmlStreamReader r(bytes);
        qsizetype chars = 0;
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
    const QByteArray bytes = writeResponse(*bigResponse());
    for (auto _ : state) {
        auto v = MessageReader().response(bytes, u"ICargas", u"BuscarResumoCargaPorCodigosIntegracao");
        benchmark::DoNotOptimize(v.get());
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_ReadResponse)->Unit(benchmark::kMillisecond);

void BM_WriteResponse(benchmark::State& state)
{
    const auto envelope = bigResponse();
    for (auto _ : state) {
        QByteArray bytes = writeResponse(*envelope);
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_WriteResponse)->Unit(benchmark::kMillisecond);

void BM_WriteAndReadResponse(benchmark::State& state)
{
    const auto envelope = bigResponse();
    for (auto _ : state) {
        const QByteArray bytes = writeResponse(*envelope);
        auto v = MessageReader().response(bytes, u"ICargas", u"BuscarResumoCargaPorCodigosIntegracao");
        benchmark::DoNotOptimize(v.get());
    }
}
BENCHMARK(BM_WriteAndReadResponse)->Unit(benchmark::kMillisecond);

// The cargo client's registrations into fresh registries, as at load.
void BM_RegisterCargas(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto types = std::make_unique<TypeRegistry>();
        auto ports = std::make_unique<PortRegistry>();
        state.ResumeTiming();
        auto r = cargas::registerCargas(*types, *ports);
        benchmark::DoNotOptimize(r.port.get());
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
