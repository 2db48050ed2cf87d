/*
 * Writes the CNAB400 remittance of bank 104 and reads its return file, both driven by tables of
 * column ranges. On the way out, GerarLinhas receives kRemessa, whose field tables pair ranges
 * with lambdas that take values from the Contexto. On the way in, LerLinhas400 receives a layout
 * whose tables pair ranges with lambdas that store parsed values in the Destino. The two
 * directions need separate tables because the columns differ: the document value leaves in 127 to
 * 139 and comes back in 153 to 165. The bool results are true whenever the functions return, so a
 * refusal reaches the caller as an exception.
 */
#include "boleto/BancoRegistro.h"
#include "boleto/CobrancaErro.h"
#include "boleto/banks/Cob104.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/cnab/CnabLayout.h"
#include "boleto/cnab/CnabTabela.h"
#include "boleto/cnab/LayoutRetorno.h"

namespace tarok::boleto::cnab {

namespace {

using namespace campo;
using C = const Contexto&;

// Any kind other than the two named ones becomes 03, so the two-digit field is never left empty.
// The view points at a string literal and stays valid after the return.
QStringView inscricao(TTipoInscricao t)
{
    return t == tiPessoaFisica ? u"01" : t == tiPessoaJuridica ? u"02" : u"03";
}

// One text, each line followed by CR LF; X(30) turns the inner line ends into blanks. Joined
// in a buffer the thread keeps, as every record asks for it; most slips carry none.
QStringView instrucoes(const TTitulo& t)
{
    // Leaves before the thread's buffer is touched, so a slip without instructions costs no
    // allocation.
    if (t.Instrucoes.isEmpty())
        return {};
    // The returned view points into this buffer, so it holds only until the next call on the same
    // thread; the field has to be written before another slip's text is asked for.
    thread_local QString texto;
    // Empties the text left by the previous slip while keeping the capacity. Without it the
    // instructions of one slip would run on into the next. Two lines "A" and "B" give A, CR, LF,
    // B, CR, LF: six characters.
    texto.resize(0);
    for (const QString& l : t.Instrucoes)
        texto.append(l).append(QLatin1String("\r\n"));
    return texto;
}

// Written in place by the bank's rule; where another operation was put in its place, its text.
Valor digitoNossoNumero(const TTitulo& t)
{
    // Filled by the call below and read only when that call returns true; on false the digit comes
    // from the slip's own calculation.
    Digito d;
    if (EscreverDigitoNossoNumeroPorBanco(t, d))
        return QLatin1StringView(d.data(), d.size());
    return t.CalcularDigitoNossoNumero();
}

// Columns count from 1 and both ends are included, so 1 to 11 holds the eleven characters of
// 01REMESSA01. The ranges follow one another without gap or overlap up to 400; widening one field
// means moving its neighbours. The closing 000001 is this record's sequence number, which is why
// the detail table numbers its records from indice + 2: the slip at index 0 becomes record 2.
const Campo kHeader[] = {
    Lit(1, 11, "01REMESSA01"),
    X(12, 26, "Servico", [](C) -> Valor { return QStringLiteral("COBRANCA"); }),
    N(27, 30, "CodigoAgencia", [](C c) -> QStringView { return Conta(c).CodigoAgencia; }),
    N(31, 41, "NumeroConta", [](C c) -> QStringView { return Conta(c).NumeroConta; }),
    X(42, 42, "DigitoConta", [](C c) -> QStringView { return Conta(c).DigitoConta; }),
    B(43, 46),
    X(47, 76, "Nome", [](C c) -> QStringView { return Cedente(c).Nome; }),
    N(77, 79, "Banco.Codigo", [](C c) -> QStringView { return Conta(c).Banco.Codigo(); }),
    X(80, 94, "Banco.Nome", [](C) -> Valor { return QStringLiteral("C ECON FEDERAL"); }),
    D6(95, 100, "DataArquivo", [](C c) -> Valor { return c.cobranca.DataArquivo; }),
    B(101, 389),
    N(390, 394, "NumeroArquivo", [](C c) -> Valor { return c.cobranca.NumeroArquivo; }),
    Lit(395, 400, "000001"),
};

// Movement, species and acceptance are fixed, and interest, discount, IOF and rebate zero.
const Campo kDetalhe[] = {
    Lit(1, 1, "1"),
    N(2, 3, "Cedente.TipoInscricao", [](C c) -> QStringView { return inscricao(Cedente(c).TipoInscricao); }),
    N(4, 17, "Cedente.NumeroCPFCGC", [](C c) -> QStringView { return Cedente(c).NumeroCPFCGC; }),
    N(18, 21, "CodigoAgencia", [](C c) -> QStringView { return Conta(c).CodigoAgencia; }),
    N(22, 32, "NumeroConta", [](C c) -> QStringView { return Conta(c).NumeroConta; }),
    X(33, 33, "DigitoConta", [](C c) -> QStringView { return Conta(c).DigitoConta; }),
    B(34, 35),
    Lit(36, 37, "00"),
    Chave(38, 62, "SeuNumero", [](C c) -> QStringView { return c.titulo.SeuNumero; }),
    N(63, 72, "NossoNumero", [](C c) -> QStringView { return c.titulo.NossoNumero; }),
    N(73, 73, "DigitoNossoNumero", [](C c) { return digitoNossoNumero(c.titulo); }),
    B(74, 76),
    X(77, 106, "Instrucoes", [](C c) -> QStringView { return instrucoes(c.titulo); }),
    N(107, 108, "Carteira", [](C c) -> QStringView { return c.titulo.Carteira; }),
    Lit(109, 110, "01"),
    Chave(111, 120, "SeuNumero", [](C c) -> QStringView { return c.titulo.SeuNumero; }),
    D6(121, 126, "DataVencimento", [](C c) -> Valor { return c.titulo.DataVencimento; }),
    V(127, 139, "ValorDocumento", [](C c) -> Valor { return c.titulo.ValorDocumento; }),
    N(140, 142, "Banco.Codigo", [](C c) -> QStringView { return Conta(c).Banco.Codigo(); }),
    Z(143, 147),
    Lit(148, 149, "09"),
    Lit(150, 150, "N"),
    D6(151, 156, "DataDocumento", [](C c) -> Valor { return c.titulo.DataDocumento; }),
    B(157, 160),
    Z(161, 173),
    Z(174, 179),
    Z(180, 192),
    Z(193, 205),
    Z(206, 218),
    N(219, 220, "Sacado.TipoInscricao", [](C c) -> QStringView { return inscricao(Sacado(c).TipoInscricao); }),
    N(221, 234, "Sacado.NumeroCPFCGC", [](C c) -> QStringView { return Sacado(c).NumeroCPFCGC; }),
    X(235, 274, "Sacado.Nome", [](C c) -> QStringView { return Sacado(c).Nome; }),
    X(275, 314, "Sacado.Endereco", [](C c) -> QStringView { return EnderecoSacado(c.titulo); }),
    X(315, 326, "Sacado.Endereco.Bairro", [](C c) -> QStringView { return Sacado(c).Endereco->Bairro; }),
    Cep(327, 334, "Sacado.Endereco.CEP", [](C c) -> QStringView { return Sacado(c).Endereco->CEPGuardado(); }),
    X(335, 349, "Sacado.Endereco.Cidade", [](C c) -> QStringView { return Sacado(c).Endereco->Cidade; }),
    Estado(350, 351, "Sacado.Endereco.Estado", [](C c) -> QStringView { return Sacado(c).Endereco->EstadoGuardado(); }),
    Z(352, 357),
    Z(358, 367),
    B(368, 389),
    Lit(390, 391, "00"),
    Lit(392, 393, "00"),
    Lit(394, 394, "1"),
    N(395, 400, "sequencial do registro", [](C c) -> Valor { return c.indice + 2; }),
};

// The record sizes given here must agree with the last column of their tables, which is 400 in
// both.
const Registro kRegHeader{"header de arquivo", 400, kHeader, false};
const Registro kRegDetalhe{"registro de detalhe", 400, kDetalhe};
// The three lists hold pointers to records, so they refer to the constants above instead of
// copying them. The trailer is the shared kTrailerRemessa400, as this bank has no closing record
// of its own here.
const Registro* const kCabecalhos[] = {&kRegHeader};
const Registro* const kDetalhes[] = {&kRegDetalhe};
const Registro* const kRodapes[] = {&kTrailerRemessa400};

// Each row gives the lowest and highest code, both included, and the kind they stand for: 6 to 12
// all become toRetornoDadosAlterados. A kind may need several rows, as toRetornoBaixado does for 2
// and for 23 to 24. No two rows overlap, so their order doesn't affect the result; keep it so when
// adding one. Codes in a gap, such as 13 or 34, get the toRetornoOutrasOcorrencias that the detail
// table passes as fallback.
const Faixa<TTipoOcorrencia> kOcorrencia[] = {
    {1, 1, toRetornoRegistroConfirmado},
    {2, 2, toRetornoBaixado}, {23, 24, toRetornoBaixado},
    {3, 3, toRetornoAbatimentoConcedido},
    {4, 4, toRetornoAbatimentoCancelado},
    {5, 5, toRetornoVencimentoAlterado},
    {6, 12, toRetornoDadosAlterados}, {30, 30, toRetornoDadosAlterados},
    {20, 20, toRetornoTituloEmSer},
    {21, 22, toRetornoLiquidado},
    {25, 25, toRetornoProtestado},
    {26, 26, toRetornoEncaminhadoACartorio},
    {27, 27, toRetornoProtestoSustado},
    {28, 29, toRetornoProtestoOuSustacaoEstornado},
    {31, 32, toRetornoDebitoTarifas},
    {33, 33, toRetornoBaixaOuLiquidacaoEstornada},
    {99, 99, toRetornoRegistroRecusado},
};

using L = const Lido&;
// The payee's name and bank code go to the slip in Destino, while the file's date and number go to
// the collection. The kind of reading decides which member of Lido a lambda uses: Data6 goes with
// data, Inteiro with inteiro, and the text kinds with texto.
const CampoLido kHeaderLido[] = {
    {47, 76, Leitura::Aparado, "Cedente.Nome", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(Nome), v.texto); }},
    {77, 79, Leitura::Texto, "Banco.Codigo", [](Destino& d, L v) { d.titulo.Cedente.Alterar([&](auto& p) { p.ContaBancaria->Banco.setCodigo(v.texto.toString()); }); }},
    {95, 100, Leitura::Data6, "DataArquivo", [](Destino& d, L v) { d.cobranca.DataArquivo = v.data; }},
    {390, 394, Leitura::Inteiro, "NumeroArquivo", [](Destino& d, L v) { d.cobranca.NumeroArquivo = int(v.inteiro); }},
};

// Columns are those of the return's detail record and can't be taken from kDetalhe, though the
// first ones, up to NossoNumero in 63 to 72, coincide. Amounts are read as Leitura::Valor and
// taken from dinheiro.
const CampoLido kDetalheLido[] = {
    {2, 3, Leitura::Digitos, "Cedente.TipoInscricao", [](Destino& d, L v) {
        // The codes are passed in the order person, company, matching what inscricao writes on the
        // way out.
        d.titulo.Cedente.Definir(CAMPO(TipoInscricao), InscricaoDe(v.texto, u"01", u"02"));
    }},
    {4, 17, Leitura::Texto, "Cedente.NumeroCPFCGC", [](Destino& d, L v) { AtribuirDocumento(d.titulo.Cedente, v.texto); }},
    {18, 21, Leitura::Texto, "CodigoAgencia", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->CodigoAgencia), v.texto); }},
    {22, 32, Leitura::Texto, "NumeroConta", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->NumeroConta), v.texto); }},
    {33, 33, Leitura::Texto, "DigitoConta", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->DigitoConta), v.texto); }},
    {38, 62, Leitura::Texto, "SeuNumero", [](Destino& d, L v) { Atribuir(d.titulo.SeuNumero, v.texto); }},
    {63, 72, Leitura::Digitos, "NossoNumero", [](Destino& d, L v) { Atribuir(d.titulo.NossoNumero, v.texto); }},
    {80, 82, Leitura::Inteiro, "TipoOcorrencia", [](Destino& d, L v) {
        d.titulo.TipoOcorrencia = ValorDe<TTipoOcorrencia>(kOcorrencia, v.inteiro, toRetornoOutrasOcorrencias);
        Atribuir(d.titulo.MotivoRejeicaoComando, v.texto);
    }},
    {107, 108, Leitura::Digitos, "Carteira", [](Destino& d, L v) { Atribuir(d.titulo.Carteira, v.texto); }},
    {153, 165, Leitura::Valor, "ValorDocumento", [](Destino& d, L v) { d.titulo.ValorDocumento = v.dinheiro; }},
    {176, 188, Leitura::Valor, "ValorDespesaCobranca", [](Destino& d, L v) { d.titulo.ValorDespesaCobranca = v.dinheiro; }},
    {215, 227, Leitura::Valor, "ValorIOF", [](Destino& d, L v) { d.titulo.ValorIOF = v.dinheiro; }},
    {228, 240, Leitura::Valor, "ValorAbatimento", [](Destino& d, L v) { d.titulo.ValorAbatimento = v.dinheiro; }},
    {241, 253, Leitura::Valor, "ValorDesconto", [](Destino& d, L v) { d.titulo.ValorDesconto = v.dinheiro; }},
    {267, 279, Leitura::Valor, "ValorMoraJuros", [](Destino& d, L v) { d.titulo.ValorMoraJuros = v.dinheiro; }},
    {280, 292, Leitura::Valor, "ValorOutrosCreditos", [](Destino& d, L v) { d.titulo.ValorOutrosCreditos = v.dinheiro; }},
    {294, 299, Leitura::Data6, "DataCredito", [](Destino& d, L v) { d.titulo.DataCredito = v.data; }},
    {325, 354, Leitura::Texto, "Sacado.Nome", [](Destino& d, L v) { Atribuir(d.titulo.Sacado, CAMPO(Nome), v.texto); }},
};

// Reached through the pointer in kRemessa. The bank is compared first because the payee code check
// that follows applies a rule of bank 104.
void conferir(const TTitulo& t)
{
    if (!DoBanco(t, "104"))
        TituloDeOutroBanco(t, "104", "Caixa Econ. Federal");
    ConferirDigitoCodigoCedente104(t);
}

// DataDocumento fills columns 151 to 156 of the detail record, hence the demand for it.
constexpr CampoExigido kExigidos[] = {kDataDocumentoExigida};

// Gathers the record lists, the slip check, the required fields and the bank code. The tables it
// refers to have static storage, so they last as long as it does.
const LayoutRemessa kRemessa{kCabecalhos, kDetalhes, kRodapes, &conferir, kExigidos, "104"};

} // namespace

// Hands out the same constant that GerarRemessaCNAB400 uses, so a caller inspecting the layout
// sees what is really written. The reference stays valid for the whole run.
const LayoutRemessa& LayoutRemessaCNAB400() { return kRemessa; }

bool GerarRemessaCNAB400(TCobranca& cobranca, QStringList& remessa)
{
    // Done before the count is checked, so lines from an earlier run are gone even when the call
    // ends in the exception below.
    remessa.clear();
    if (cobranca.Titulos().Count() == 0)
        throw ErroCobranca(QStringLiteral("Não há títulos para gerar remessa"));
    GerarLinhas(kRemessa, cobranca, remessa);
    return true;
}

// Replaces the slips of the collection with those of the file. The header's length is checked
// before any record is interpreted, and LayoutArquivo records the outcome.
bool LerRetornoCNAB400(TCobranca& cobranca, const LinhasArquivo& retorno)
{
    // The old slips are dropped before the file is looked at, so they are lost even if reading
    // fails.
    cobranca.Titulos().Clear();
    if (retorno.isEmpty())
        RetornoVazio();
    const qsizetype h = IndiceDoHeader(retorno);
    const qsizetype tamanho = retorno.texto(h).size();
    if (tamanho != 400) {
        // Set before the throw so that a caller who catches the error finds the layout marked as
        // another one. A header of 240 characters ends here.
        cobranca.LayoutArquivo = laOutro;
        throw ErroCobranca(QStringLiteral("Tamanho de registro diferente de 400 bytes. Tamanho = %1 bytes, no header de "
                                          "arquivo na linha %2")
                               .arg(tamanho).arg(h + 1));
    }
    // Set before the records are read, so it stays laCNAB400 even if a later record makes the
    // reading fail.
    cobranca.LayoutArquivo = laCNAB400;
    const LayoutRetorno400 layout{"104", "Caixa Econ. Federal",
                                  " não é um arquivo de retorno de cobrança com layout CNAB400",
                                  {"header de arquivo", 400, kHeaderLido},
                                  {"registro de detalhe", 400, kDetalheLido}};
    LerLinhas400(layout, cobranca, retorno);
    return true;
}

} // namespace tarok::boleto::cnab
