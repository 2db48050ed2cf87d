#pragma once

namespace tarok::printing {
class TF_CertificadoInspecao;
class TF_CertificadoInspecaoAvulsa;

// For the length of an export, each callback the host set on its window (a query's source, a
// report's OnNovaPagina and OnErro) is lent a wrapper of the library's that first hands the
// window to the host (DevolveJanelaAoHost) and then calls the host's own: what the host's code
// reads of the window while the call runs, and keeps, is in memory of its own. As the export
// ends, normally or with an exception, the host's own callbacks go back in their places, for
// a wrapper's code goes with the unload. A callback the host left unassigned stays so (a
// report without OnErro shows its box), and one the host assigned during the call stays its.
template <class Janela>
class EventosEmprestados {
public:
    explicit EventosEmprestados(Janela* janela);
    ~EventosEmprestados();
    EventosEmprestados(const EventosEmprestados&) = delete;
    EventosEmprestados& operator=(const EventosEmprestados&) = delete;

private:
    Janela* m_janela;
};

extern template class EventosEmprestados<TF_CertificadoInspecao>;
extern template class EventosEmprestados<TF_CertificadoInspecaoAvulsa>;

} // namespace tarok::printing
