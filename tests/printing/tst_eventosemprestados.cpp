#include "platform/memory/OwnedText.h"
#include "printing/CertificadoInspecao.h"
#include "printing/EventosEmprestados.h"
#include <gtest/gtest.h>
#include <stdexcept>
#include <typeinfo>

using namespace tarok::printing;
using tarok::dotmatrix::TRDprint;
using tarok::memory::ownsItsCharacters;

namespace {

// A text a layout writes into the window: a literal, whose characters lie in the code that
// wrote it, until the window is handed to the host.
void escreveComoLayout(TF_CertificadoInspecao& j)
{
    j.Q_RelatorioFrig.SQL = QStringList{QStringLiteral("SELECT 1 FROM DUAL")};
    j.ConsignatarioAtual = QStringLiteral("DIVERSOS");
}

bool janelaDoHost(const TF_CertificadoInspecao& j)
{
    return ownsItsCharacters(j.Q_RelatorioFrig.SQL.value(0)) && ownsItsCharacters(j.ConsignatarioAtual);
}

// One callback of the window: how the host sets it (a callback that runs `doHost`), how a
// layout raises it, and what type the event holds.
struct Evento {
    const char* nome;
    void (*atribui)(TF_CertificadoInspecao& j, std::function<void()> doHost);
    void (*dispara)(TF_CertificadoInspecao& j);
    const std::type_info& (*tipo)(const TF_CertificadoInspecao& j);
};

const Evento eventos[] = {
    {"Q_SIF.source",
     [](TF_CertificadoInspecao& j, std::function<void()> doHost) {
         j.Q_SIF.source = [doHost](HostQuery& q) {
             doHost();
             q.setRows({QStringLiteral("SIF")}, {{1234}});
         };
     },
     [](TF_CertificadoInspecao& j) {
         j.Q_SIF.Close();
         j.Q_SIF.Open();
     },
     [](const TF_CertificadoInspecao& j) -> const std::type_info& { return j.Q_SIF.source.target_type(); }},
    {"RDprint2.OnNovaPagina",
     [](TF_CertificadoInspecao& j, std::function<void()> doHost) {
         j.RDprint2.OnNovaPagina = [doHost](TRDprint&, int) { doHost(); };
     },
     [](TF_CertificadoInspecao& j) { j.RDprint2.NovaPagina(); },
     [](const TF_CertificadoInspecao& j) -> const std::type_info& { return j.RDprint2.OnNovaPagina.target_type(); }},
    {"RDprint1.OnErro",
     [](TF_CertificadoInspecao& j, std::function<void()> doHost) {
         j.RDprint1.OnErro = [doHost](TRDprint&, const QString&) { doHost(); };
     },
     [](TF_CertificadoInspecao& j) { j.RDprint1.Imp(1, 200, QStringLiteral("alem da coluna")); },
     [](const TF_CertificadoInspecao& j) -> const std::type_info& { return j.RDprint1.OnErro.target_type(); }},
};

} // namespace

// The host's callback finds what the layout wrote in memory of its own, and the event holds the
// host's callback again once the export ends, by a return or by an exception of the layout's or
// of the host's callback itself.
TEST(EventosEmprestados, EachCallbackFindsTheWindowTheHostsAndGoesBackAsTheExportEnds)
{
    enum class Fim { Retorno, LayoutLanca, HostLanca };
    for (const Evento& e : eventos)
        for (Fim fim : {Fim::Retorno, Fim::LayoutLanca, Fim::HostLanca}) {
            SCOPED_TRACE(testing::Message() << e.nome << " end " << int(fim));
            TF_CertificadoInspecao j;
            j.RDprint1.Abrir();
            j.RDprint2.Abrir();
            int chamadas = 0;
            bool viuDoHost = false;
            e.atribui(j, [&] {
                ++chamadas;
                viuDoHost = janelaDoHost(j);
                if (fim == Fim::HostLanca)
                    throw std::runtime_error("the host's database failed");
            });
            const std::type_info& doHost = e.tipo(j);
            try {
                const EventosEmprestados emprestados(&j);
                EXPECT_NE(e.tipo(j), doHost) << "the event is not lent";
                escreveComoLayout(j);
                e.dispara(j);
                if (fim == Fim::LayoutLanca)
                    throw std::logic_error("the layout cannot read the window");
            } catch (const std::exception&) {
            }
            EXPECT_EQ(chamadas, 1);
            EXPECT_TRUE(viuDoHost);
            EXPECT_EQ(e.tipo(j), doHost);
        }
}

// An event the host left unassigned stays so while the export runs (a report without OnErro
// shows its box), and a callback the host assigns during the call is the one it finds after.
TEST(EventosEmprestados, WhatTheHostLeftOrPutThereIsKept)
{
    TF_CertificadoInspecao j;
    j.RDprint1.Abrir();
    auto novo = [](HostQuery&) {};
    j.Q_SIF.source = [&j, novo](HostQuery&) { j.Q_SIF.source = novo; };
    {
        const EventosEmprestados emprestados(&j);
        EXPECT_FALSE(j.RDprint1.OnErro);
        EXPECT_FALSE(j.RDprint1.OnNovaPagina);
        EXPECT_FALSE(j.Q_RelatorioFrig.source);
        j.Q_SIF.Open();
    }
    EXPECT_EQ(j.Q_SIF.source.target_type(), typeid(novo));
    EXPECT_FALSE(j.RDprint1.OnErro);
}

TEST(EventosEmprestados, TheStandaloneWindowsCallbacksToo)
{
    TF_CertificadoInspecaoAvulsa j;
    bool viuDoHost = false;
    auto doHost = [&](TRDprint&, const QString&) { viuDoHost = ownsItsCharacters(j.Edit1.Text); };
    j.RDprint1.OnErro = doHost;
    {
        const EventosEmprestados emprestados(&j);
        j.Edit1.Text = QStringLiteral("PLACA: ");
        j.RDprint1.Imp(1, 1, QStringLiteral("relatorio fechado"));
    }
    EXPECT_TRUE(viuDoHost);
    EXPECT_EQ(j.RDprint1.OnErro.target_type(), typeid(doHost));
}

// A window already the host's is handed over at no cost: no text copied, no list detached
// from the copy the host keeps of it.
TEST(EventosEmprestados, AWindowAlreadyTheHostsIsHandedOverAsItIs)
{
    TF_CertificadoInspecao j;
    j.Q_RelatorioFrig.SQL = QStringList{QString::fromLatin1("SELECT SIF FROM TAROK.EMPRESA")};
    const QStringList guardada = j.Q_RelatorioFrig.SQL;
    const QString consignatario = j.ConsignatarioAtual = QString::fromLatin1("CLIENTE");
    int chamadas = 0;
    j.Q_SIF.source = [&](HostQuery&) { ++chamadas; };
    {
        const EventosEmprestados emprestados(&j);
        j.Q_SIF.Open();
        j.Q_SIF.Open();
    }
    EXPECT_EQ(chamadas, 2);
    EXPECT_TRUE(guardada.isSharedWith(j.Q_RelatorioFrig.SQL));
    EXPECT_EQ(consignatario.constData(), j.ConsignatarioAtual.constData());
}
