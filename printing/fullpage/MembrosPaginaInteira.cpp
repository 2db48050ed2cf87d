// The members of the full-page template: each a row of constants over the one routine.
#include "printing/fullpage/LayoutsPaginaInteira.h"
#include "printing/fullpage/ModeloPaginaInteira.h"

namespace tarok::printing {

namespace {

using namespace paginainteira;
using R = GeometriaRodape;

GeometriaPagina pagina(int linhaInicial, int itens, std::array<int, 4> colunas, GeometriaRodape rodape)
{
    return {linhaInicial, itens, colunas[0], colunas[1], colunas[2], colunas[3], rodape};
}

// The tag is an ordinary SQL comment, so it marks the statement without changing its result. It
// goes into the cursor's select in any case, and into the UPDATE only when tagNoUpdate is set.
FormaLote formaLote(const QString& tag, bool tagNoUpdate)
{
    return {QStringLiteral("FOR REG IN (SELECT %1 LE.ID_LOTE_ENTRADA").arg(tag),
            tagNoUpdate ? QStringLiteral("   UPDATE %1 TAROK_PCP.LOTE_ENTRADA").arg(tag)
                        : QStringLiteral("   UPDATE TAROK_PCP.LOTE_ENTRADA")};
}

// The Quenar plants' footers.
const R RodapeQuenarComestivel = R::porLinhas(35, {30, 60, 80, 103, 122}, 37, {37, 106}, 39, {37, 106}, 41, {49, 106},
                                              43, {36, 106}, 45, {49, 106}, 47, 99, 50, {64, 101, 115, 150});
const R RodapeQuenarNaoComestivel = R::porLinhas(34, {30, 60, 78, 100, 120}, 36, {37, 106}, 38, {37, 106}, 40,
                                                 {49, 106}, 42, {36, 106}, 45, {49, 106}, 47, 95, 49,
                                                 {62, 101, 115, 150});
// Row A sits at 29, right after the twelve item lines that start at 17, so there is no spare line
// for another item.
const R RodapeCordale = R::porLinhas(29, {30, 60, 85, 106, 132}, 33, {37, 106}, 35, {37, 106}, 37, {40, 106}, 39,
                                     {34, 106}, 41, {49, 106}, 43, 85, 47, {64, 101, 117, 150});
const R RodapeNuvisca = R::porLinhas(38, {30, 60, 77, 100, 132}, 40, {37, 110}, 42, {37, 112}, 44, {40, 112}, 46,
                                     {34, 112}, 48, {49, 112}, 50, 90, 53, {64, 101, 117, 150});
const R RodapeGuiaQuenarNaoComestivel = R::porLinhas(35, {30, 60, 80, 103, 122}, 37, {37, 107}, 39, {37, 107}, 42,
                                                     {49, 107}, 44, {36, 107}, 46, {49, 107}, 48, 104, 50,
                                                     {64, 101, 115, 150});
// One line lower than the non-edible guide's footer, except for rows D and E, which both keep at
// 42 and 44.
const R RodapeGuiaQuenarComestivel = R::porLinhas(36, {30, 60, 80, 103, 122}, 38, {37, 107}, 40, {37, 107}, 42,
                                                  {49, 107}, 44, {37, 107}, 47, {49, 107}, 49, 104, 51,
                                                  {64, 101, 115, 150});
const R RodapeGuiaCordaleNaoComestivel = R::porLinhas(29, {30, 60, 85, 106, 132}, 33, {37, 107}, 35, {37, 107}, 37,
                                                      {40, 107}, 39, {37, 107}, 41, {49, 107}, 43, 85, 47,
                                                      {64, 101, 117, 150});
// Holds the same numbers as RodapeQuenarComestivel but is a constant of its own, so a change to
// one does not reach the other.
const R RodapeGuiaVelmar = R::porLinhas(35, {30, 60, 80, 103, 122}, 37, {37, 106}, 39, {37, 106}, 41, {49, 106}, 43,
                                        {36, 106}, 45, {49, 106}, 47, 99, 50, {64, 101, 115, 150});

// Each member function sets only what differs and leaves the other fields at the defaults of
// DescricaoPaginaInteira, so a changed default reaches every member that does not set that field.
DescricaoPaginaInteira certificadoQuenar()
{
    DescricaoPaginaInteira m;
    m.nome = QStringLiteral("ImprimeCertificadoSanitarioQuenar");
    m.comestivel = pagina(16, 18, {8, 80, 103, 122}, RodapeQuenarComestivel);
    m.naoComestivel = pagina(19, 14, {8, 78, 100, 119}, RodapeQuenarNaoComestivel);
    m.dataPadrao = DataPadrao::EmissaoPrimeiraLinha;
    m.formaLote = FormaLote::comTag6111();
    return m;
}

DescricaoPaginaInteira certificadoQuenarCordale()
{
    DescricaoPaginaInteira m;
    m.nome = QStringLiteral("ImprimeCertificadoSanitarioQuenarCordale");
    m.comestivel = pagina(17, 12, {8, 85, 106, 130}, RodapeCordale);
    // The shared footer is const and stays as it is; com gives this page its own version with one
    // slot replaced. Here the city moves from column 64 to 62 on the same line.
    m.naoComestivel = pagina(17, 12, {8, 85, 106, 130}, RodapeCordale.com(H1_Cidade, {47, 62}));
    m.formaLote = FormaLote::comTag6111();
    // The column whose text the data block prints after "ROD: ".
    m.colunaPlaca = QStringLiteral("PLACA_VEICULO");
    return m;
}

DescricaoPaginaInteira certificadoQuenarNuvisca()
{
    DescricaoPaginaInteira m;
    m.nome = QStringLiteral("ImprimeCertificadoSanitarioQuenarNuvisca");
    m.comestivel = pagina(20, 16, {8, 77, 100, 130}, RodapeNuvisca);
    m.naoComestivel = pagina(20, 16, {8, 77, 100, 130},
                             RodapeNuvisca.com(A5_Graus, {38, 130}).com(H1_Cidade, {53, 62}));
    m.formaLote = FormaLote::comTag6111();
    // Applies to a typed consignee as well as to the one from the run.
    m.larguraConsignatario = 36;
    m.horaLacreSempre = true;
    m.anoDoisDigitos = true;
    // The base column of these slots is 112; the exceptions move them to 115. The seal number
    // moves on the edible closing but, on the non-edible side, at the item breaks instead. A typed
    // destination or consignee does not take part and stays at 112.
    m.colunasMomento = {{Momento::Fechamento, true, E2_Destino, 115},
                        {Momento::Fechamento, true, F2_NumeroLacre, 115},
                        {Momento::QuebraItens, false, F2_NumeroLacre, 115},
                        {Momento::Fechamento, false, C2_Consignatario, 115}};
    return m;
}

DescricaoPaginaInteira certificadoQuenarVelmar()
{
    DescricaoPaginaInteira m;
    m.nome = QStringLiteral("ImprimeCertificadoSanitarioQuenarVelmar");
    m.comestivel = pagina(16, 18, {8, 80, 103, 122}, RodapeQuenarComestivel);
    // Copies the finished edible page, so it has to follow the assignment above; a later change to
    // comestivel would not carry over.
    m.naoComestivel = m.comestivel;
    m.formaLote = formaLote(QStringLiteral("/*PRG# 8274*/"), true);
    return m;
}

DescricaoPaginaInteira certificadoDreval()
{
    DescricaoPaginaInteira m;
    m.nome = QStringLiteral("ImprimeCertificadoSanitarioDreval");
    m.comestivel = pagina(18, 16, {8, 80, 103, 122},
                          R::porLinhas(35, {30, 60, 80, 103, 122}, 37, {37, 106}, 39, {37, 106}, 41, {49, 106}, 43,
                                       {36, 106}, 45, {49, 106}, 47, 99, 49, {53, 92, 108, 142}));
    m.naoComestivel = pagina(18, 14, {8, 78, 100, 119}, RodapeQuenarNaoComestivel);
    // Moves every footer column to the right: the notes at 30 print at 34. The columns in this
    // member are therefore written without the shift.
    m.deslocamento = 4;
    m.dataPadrao = DataPadrao::EmissaoPrimeiraLinha;
    m.formaLote = formaLote(QStringLiteral("/*PRG# 8159*/"), false);
    m.memoAparado = false;
    m.embarcadorPorEmpresa = {
        {2, {QStringLiteral("TextoFirmaEmbarcadorEmpresa2"), QStringLiteral("FRIGORIFICO TESSARO S/A")}},
        {6, {QStringLiteral("TextoFirmaEmbarcadorEmpresa6"), QStringLiteral("IND. COM. ALIM. NOVA FENVARO LTDA")}}};
    // Holds for edible and non-edible, breaks and closing alike: today's date whenever the company
    // data are not printed.
    m.data = RegraData::HojeSemDadosEmpresa;
    return m;
}

DescricaoPaginaInteira certificadoBelquis()
{
    DescricaoPaginaInteira m;
    m.nome = QStringLiteral("ImprimeCertificadoSanitarioBelquis");
    m.paginaDepoisDaSonda = {{PropriedadePagina::Linhas, 57},
                             {PropriedadePagina::Colunas, 155},
                             {PropriedadePagina::PrimeiraOpcao, 1},
                             {PropriedadePagina::SegundaOpcao, 4}};
    m.comestivel = pagina(20, 16, {8, 80, 103, 122},
                          R::porLinhas(37, {30, 60, 80, 103, 122}, 40, {37, 106}, 41, {37, 110}, 43, {49, 110}, 44,
                                       {36, 106}, 44, {49, 106}, 47, 88, 53, {64, 101, 115, 150})
                              .com(F2_NumeroLacre, {45, 106}));
    m.naoComestivel = pagina(24, 11, {8, 78, 100, 119},
                             R::porLinhas(36, {30, 60, 78, 100, 120}, 39, {37, 106}, 41, {37, 106}, 43, {49, 106},
                                          45, {36, 106}, 45, {49, 110}, 50, 88, 53, {52, 86, 105, 140})
                                 .com(A5_Graus, {39, 120})
                                 .com(F2_NumeroLacre, {47, 110}));
    m.dataPadrao = DataPadrao::EmissaoPrimeiraLinha;
    m.formaLote = formaLote(QStringLiteral("/*PRG# 8165*/"), false);
    m.memoAparado = false;
    // Replaces the run's sender on every page, except when CheckBox2 is ticked and the window's
    // field is printed.
    m.remetenteFixo = {QStringLiteral("TextoFirmaRemetente"), QStringLiteral("FRIGORIFICO BELQUIS LTDA")};
    // With this off, a typed SIF is ignored and the origin falls back from the row's establishment
    // straight to the row's SIF.
    m.origemLeEdtSIF = false;
    m.colunaPlaca = QStringLiteral("PLACA_VEICULO");
    m.data = RegraData::HojeSemDadosEmpresaNasQuebrasComestivel;
    return m;
}

// Common start of the three Quenar guides. Their footers all have the year at column 150; the flag
// set here pulls it to 148 on the closing page of an edible guide when the company data are
// printed.
DescricaoPaginaInteira guia(const QString& nome)
{
    DescricaoPaginaInteira m;
    m.nome = nome;
    m.lote = MomentoLote::UmaVezAntesDosItens;
    m.ano148NoFechamentoComestivel = true;
    return m;
}

DescricaoPaginaInteira guiaQuenar()
{
    DescricaoPaginaInteira m = guia(QStringLiteral("ImprimeGuiaTransitoQuenar"));
    // The edible page holds one item more than the non-edible one, and its footer begins one line
    // lower to make room.
    m.comestivel = pagina(17, 18, {8, 80, 103, 122}, RodapeGuiaQuenarComestivel);
    m.naoComestivel = pagina(17, 17, {8, 80, 103, 122}, RodapeGuiaQuenarNaoComestivel);
    return m;
}

DescricaoPaginaInteira guiaQuenarCordale()
{
    DescricaoPaginaInteira m = guia(QStringLiteral("ImprimeGuiaTransitoQuenarCordale"));
    // Built from the non-edible footer, with the vehicle moved from column 37 to 34; other changes
    // to that constant reach both pages.
    m.comestivel = pagina(17, 12, {8, 85, 106, 130}, RodapeGuiaCordaleNaoComestivel.com(E1_Veiculo, {39, 34}));
    m.naoComestivel = pagina(17, 12, {8, 85, 106, 130}, RodapeGuiaCordaleNaoComestivel);
    m.colunaPlaca = QStringLiteral("PLACA_VEICULO");
    return m;
}

DescricaoPaginaInteira guiaQuenarVelmar()
{
    DescricaoPaginaInteira m = guia(QStringLiteral("ImprimeGuiaTransitoQuenarVelmar"));
    m.comestivel = pagina(16, 18, {8, 80, 103, 122}, RodapeGuiaVelmar);
    m.naoComestivel = m.comestivel;
    // The same tag as in the lot statements below; the two have to be changed together to keep the
    // guide's statements under one mark.
    m.tagSonda = QStringLiteral("/*PRG# 8273*/");
    m.formaLote = formaLote(QStringLiteral("/*PRG# 8273*/"), true);
    return m;
}

// Does not start from guia(), so the lot moment is set again below and the year keeps its own
// column, 130 before the shift, at every moment.
DescricaoPaginaInteira guiaMarvost()
{
    DescricaoPaginaInteira m;
    m.nome = QStringLiteral("ImprimeGuiaTransitoMarvost");
    m.paginaAntesDaSonda = {{PropriedadePagina::PrimeiraOpcao, 1},
                            {PropriedadePagina::Linhas, 48},
                            {PropriedadePagina::Colunas, 136},
                            {PropriedadePagina::SegundaOpcao, 3}};
    m.comestivel = pagina(17, 14, {8, 75, 93, 115},
                          R::porLinhas(33, {25, 48, 75, 93, 122}, 36, {29, 90}, 38, {29, 90}, 40, {39, 90}, 42,
                                       {32, 90}, 44, {49, 90}, 46, 88, 49, {40, 80, 90, 130}));
    m.naoComestivel = m.comestivel;
    // Pulls the footer to the left: the embarkation point at 29 prints at 22 and the year at 130
    // prints at 123, within the width of 131.
    m.deslocamento = -7;
    m.largura = 131;
    m.dataPadrao = DataPadrao::EmissaoPrimeiraLinha;
    m.lote = MomentoLote::UmaVezAntesDosItens;
    return m;
}

// Builds the description anew for each print and keeps it as a local until the routine returns, so
// nothing set for one document can carry over to the next.
void imprime(VariavelContexto variavel, DescricaoPaginaInteira (*membro)())
{
    const DescricaoPaginaInteira m = membro();
    ImprimePaginaInteira(*variavel, m);
}

} // namespace

void ImprimeCertificadoSanitarioQuenar(VariavelContexto variavel) { imprime(variavel, certificadoQuenar); }
void ImprimeCertificadoSanitarioQuenarCordale(VariavelContexto variavel) { imprime(variavel, certificadoQuenarCordale); }
void ImprimeCertificadoSanitarioQuenarNuvisca(VariavelContexto variavel) { imprime(variavel, certificadoQuenarNuvisca); }
void ImprimeCertificadoSanitarioQuenarVelmar(VariavelContexto variavel) { imprime(variavel, certificadoQuenarVelmar); }
void ImprimeCertificadoSanitarioDreval(VariavelContexto variavel) { imprime(variavel, certificadoDreval); }
void ImprimeCertificadoSanitarioBelquis(VariavelContexto variavel) { imprime(variavel, certificadoBelquis); }
void ImprimeGuiaTransitoQuenar(VariavelContexto variavel) { imprime(variavel, guiaQuenar); }
void ImprimeGuiaTransitoQuenarCordale(VariavelContexto variavel) { imprime(variavel, guiaQuenarCordale); }
void ImprimeGuiaTransitoQuenarVelmar(VariavelContexto variavel) { imprime(variavel, guiaQuenarVelmar); }
void ImprimeGuiaTransitoMarvost(VariavelContexto variavel) { imprime(variavel, guiaMarvost); }

} // namespace tarok::printing
