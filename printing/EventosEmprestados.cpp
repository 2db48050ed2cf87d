#include "printing/EventosEmprestados.h"
#include "printing/DevolveJanela.h"
#include "printing/MembrosJanela_p.h"
#include <functional>
#include <utility>

namespace tarok::printing {

namespace {

template <class Janela, class Evento>
struct Emprestado;

// The wrapper an event holds during the export: nothing of it may be touched once the host's
// callback has run, for the host may assign the event anew inside it.
template <class Janela, class... Args>
struct Emprestado<Janela, std::function<void(Args...)>> {
    Janela* janela;
    std::function<void(Args...)> doHost;

    void operator()(Args... args) const
    {
        DevolveJanelaAoHost(janela);
        doHost(std::forward<Args>(args)...);
    }
};

template <class Janela, class Evento>
void empresta(Janela* janela, Evento& evento)
{
    if (!evento)
        return;
    // Made whole before the host's callback moves into it: a failed allocation loses nothing.
    Evento emprestado = Emprestado<Janela, Evento>{janela, {}};
    emprestado.template target<Emprestado<Janela, Evento>>()->doHost = std::move(evento);
    evento = std::move(emprestado);
}

template <class Janela, class Evento>
void restaura(Evento& evento) noexcept
{
    // Only the library's wrapper goes: a callback the host put there meanwhile is the host's.
    if (auto* emprestado = evento.template target<Emprestado<Janela, Evento>>()) {
        Evento doHost = std::move(emprestado->doHost);
        evento = std::move(doHost);
    }
}

template <class Janela>
void restauraTodos(Janela& janela) noexcept
{
    for (HostQuery* consulta : consultasDa(janela))
        restaura<Janela>(consulta->source);
    for (dotmatrix::TRDprint* relatorio : relatoriosDa(janela)) {
        restaura<Janela>(relatorio->OnNovaPagina);
        restaura<Janela>(relatorio->OnErro);
    }
}

} // namespace

template <class Janela>
EventosEmprestados<Janela>::EventosEmprestados(Janela* janela) : m_janela(janela)
{
    if (!janela)
        return;
    try {
        for (HostQuery* consulta : consultasDa(*janela))
            empresta(janela, consulta->source);
        for (dotmatrix::TRDprint* relatorio : relatoriosDa(*janela)) {
            empresta(janela, relatorio->OnNovaPagina);
            empresta(janela, relatorio->OnErro);
        }
    } catch (...) {
        // No destructor runs for a loan that failed half way: what it lent goes back here.
        restauraTodos(*janela);
        throw;
    }
}

template <class Janela>
EventosEmprestados<Janela>::~EventosEmprestados()
{
    if (m_janela)
        restauraTodos(*m_janela);
}

template class EventosEmprestados<TF_CertificadoInspecao>;
template class EventosEmprestados<TF_CertificadoInspecaoAvulsa>;

} // namespace tarok::printing
