/*
 * Writes bank 104's CNAB 240 remittance and reads its return, with the record layouts of both held
 * as tables of positions. On the way out, the Campo tables take their values from a Contexto, and
 * kRemessa gathers them, with the slip check conferir, for GerarLinhas. On the way back, the
 * CampoLido tables put what they read into a Destino, while LerRetornoCNAB240 walks the lines and
 * keeps track of the open lot, the T segment that waits for its U and the running counts. The
 * header fields are read before the first slip opens, and the file trailer's counts are compared
 * once the lines have ended.
 */
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include "boleto/banks/Cob104.h"
#include "boleto/cnab/Banco104Arquivos.h"
#include "boleto/cnab/CnabLayout.h"
#include "boleto/cnab/CnabTabela.h"
#include "boleto/cnab/LayoutRetorno.h"
#include "boleto/cnab/SequenciaRegistros.h"
#include "platform/locale/Calendar.h"
#include <algorithm>
#include <cmath>

namespace tarok::boleto::cnab {

namespace {

using namespace campo;
using C = const Contexto&;

// What a slip's TipoOcorrencia becomes at 16-17 of segments P and Q. Two occurrences share the
// code 31, so the table cannot be turned round to get the occurrence back from the code. An
// occurrence without a row is refused by movimento.
const CodigoDe<TTipoOcorrencia> kMovimento[] = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaConcederDesconto, "07"},
    {toRemessaCancelarDesconto, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "10"},
    {toRemessaDispensarJuros, "31"},
    {toRemessaAlterarNomeEnderecoSacado, "31"},
};

// Written at 61-62 of segment P. There is no fallback as there is for kEspecie: a value without a
// row stops the remittance with an error that gives the slip's two numbers.
const CodigoDe<TEmissaoBoleto> kEmissao[] = {
    {ebBancoEmite, "11"},
    {ebClienteEmite, "22"},
    {ebBancoReemite, "41"},
    {ebBancoNaoReemite, "52"},
};

// Written at 107-108 of segment P, where a kind without a row goes out as 99. A value added to the
// enum is therefore written as 99 until it gets a row here.
const CodigoDe<TEspecieDocumento> kEspecie[] = {
    {edCheque, "01"}, {edDuplicataMercantil, "02"}, {edDuplicataMercantialIndicacao, "03"},
    {edDuplicataServico, "04"}, {edDuplicataServicoIndicacao, "05"}, {edDuplicataRural, "06"},
    {edLetraCambio, "07"}, {edNotaCreditoComercial, "08"}, {edNotaCreditoExportacao, "09"},
    {edNotaCreditoIndustrial, "10"}, {edNotaCreditoRural, "11"}, {edNotaPromissoria, "12"},
    {edNotaPromissoriaRural, "13"}, {edTriplicataMercantil, "14"}, {edTriplicataServico, "15"},
    {edNotaSeguro, "16"}, {edRecibo, "17"}, {edFatura, "18"}, {edNotaDebito, "19"},
    {edApoliceSeguro, "20"}, {edMensalidadeEscolar, "21"}, {edParcelaConsorcio, "22"},
};

// Each row gives the first and last code of a range and the occurrence it means. Here each range
// is a single code, and an occurrence with two codes has two rows: 6 and 17 both give
// toRetornoLiquidado. A code in no row, such as 4, becomes toRetornoOutrasOcorrencias when segment
// T is read.
const Faixa<TTipoOcorrencia> kOcorrencia[] = {
    {2, 2, toRetornoRegistroConfirmado},
    {3, 3, toRetornoRegistroRecusado}, {30, 30, toRetornoRegistroRecusado},
    {6, 6, toRetornoLiquidado}, {17, 17, toRetornoLiquidado},
    {9, 9, toRetornoBaixado},
    {12, 12, toRetornoRecebimentoInstrucaoConcederAbatimento},
    {13, 13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
    {14, 14, toRetornoRecebimentoInstrucaoAlterarVencimento},
    {19, 19, toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, toRetornoEncaminhadoACartorio},
    {24, 24, toRetornoRetiradoDeCartorio},
    {25, 25, toRetornoProtestado},
    {26, 26, toRetornoComandoRecusado},
    {27, 27, toRetornoRecebimentoInstrucaoAlterarDados},
    {28, 28, toRetornoDebitoTarifas},
    {36, 36, toRetornoRecebimentoInstrucaoConcederDesconto},
    {37, 37, toRetornoRecebimentoInstrucaoCancelarDesconto},
    {43, 43, toRetornoProtestoOuSustacaoEstornado},
    {44, 44, toRetornoBaixaOuLiquidacaoEstornada},
    {45, 45, toRetornoDadosAlterados},
};

// Used in the messages that refuse another bank's slip or return. The file header takes its bank
// name at 103-132 from a literal of its own, so a change here does not reach the remittance.
const char* const kNome = "Caixa Econ. Federal";

// Written at 18 of both headers. What is neither person nor company becomes 3 here but 9 in
// inscricaoSacado, so the two functions are not interchangeable.
QStringView inscricaoCedente(TTipoInscricao t)
{
    return t == tiPessoaFisica ? u"1" : t == tiPessoaJuridica ? u"2" : u"3";
}

QStringView inscricaoSacado(TTipoInscricao t)
{
    return t == tiPessoaFisica ? u"1" : t == tiPessoaJuridica ? u"2" : u"9";
}

// Mod 11 of the agency in 5 and the account in 12 digits (0 to 9). Every slip of a file
// carries it, mostly of the same account: the last account's digit is kept.
int digitoAgenciaConta(C c)
{
    // Kept per thread, so remittances written on several threads need no lock and cannot mix their
    // accounts. The -1 says that nothing has been worked out yet: without it, an empty agency and
    // account would match the empty texts on the first call and get -1 as their digit.
    thread_local QString agencia, conta;
    thread_local int digito = -1;
    const TContaBancaria& k = Conta(c);
    if (digito >= 0 && k.CodigoAgencia == agencia && k.NumeroConta == conta)
        return digito;
    // 5 characters for the agency and 12 for the account, with no null at the end, so the view
    // below must take its length from sizeof.
    char digitos[17];
    FormatarTextoEm(digitos, k.CodigoAgencia, 5, false, QLatin1Char('0'));
    FormatarTextoEm(digitos + 5, k.NumeroConta, 12, false, QLatin1Char('0'));
    const int d = ValorModulo11(std::string_view(digitos, sizeof digitos), 9, false);
    // The kept values change only after the digit has been worked out, so an exception on the way
    // leaves the earlier account and its digit together.
    agencia = k.CodigoAgencia;
    conta = k.NumeroConta;
    digito = d;
    return d;
}

// Segments P and Q both call this, so the two halves of a slip carry the same movement code.
Valor movimento(C c)
{
    const char* codigo = Codigo<TTipoOcorrencia>(kMovimento, c.titulo.TipoOcorrencia);
    if (!codigo)
        OcorrenciaInvalida(c.titulo);
    // The view points at the literal in kMovimento, which lives as long as the program, so nothing
    // is copied and nothing dangles.
    return QLatin1StringView(codigo);
}

// Whole days between two dates, the fraction dropped; no two dates of the calendar lie
// farther apart than kDiasCalendario.
constexpr double kDiasCalendario = regional::kEndDayCount - regional::kFirstDayCount - 1;

std::int64_t dias(TDateTime de, TDateTime ate)
{
    const double d = std::trunc(std::fabs(ate - de));
    // Written as a negated comparison so that a NaN is refused too, since it compares false with
    // everything. The test must come before the cast: converting a double that does not fit the
    // integer is undefined.
    if (!(d <= kDiasCalendario))
        throw ErroCobranca(QStringLiteral("Data fora do calendário: os anos vão de 1 a 9999"));
    return std::int64_t(d);
}

// The interest fields at 118-141 of segment P all ask this, so they agree with one another.
// Without an amount above zero they get the code 4, 0.0 for the date and a zero value, whatever
// DataMoraJuros holds.
bool comJuros(C c) { return c.titulo.ValorMoraJuros > Currency(); }
// The same arrangement for the discount fields at 142-165: the code is 1 with an amount above zero
// and 0 otherwise, and DataDesconto is used only in the first case.
bool comDesconto(C c) { return c.titulo.ValorDesconto > Currency(); }
// A protest date equal to the due date or before it counts as none. Due on the 10th with protest
// on the 15th gives 1 at position 221 and 5 days at 222-223; with protest on the 10th they are 3
// and 0.
bool protestar(C c) { return c.titulo.DataProtesto > c.titulo.DataVencimento; }
// The same rule for DataBaixa: 1 at position 224 with the days at 225-227, or 2 with 0 days.
bool baixar(C c) { return c.titulo.DataBaixa > c.titulo.DataVencimento; }

// The fields run from 1 to 240 without gap or overlap, each starting right after the one before it
// ends, as in the other remittance tables below; widening one means moving those after it.
// NumeroArquivo has 6 positions here and 8 in the lot header, so this record sets the limit:
// 999999 is the largest number with room in both.
const Campo kHeaderArquivo[] = {
    Lit(1, 3, "104"),
    Lit(4, 7, "0000"),
    Lit(8, 8, "0"),
    B(9, 17),
    N(18, 18, "Cedente.TipoInscricao", [](C c) -> QStringView { return inscricaoCedente(Cedente(c).TipoInscricao); }),
    N(19, 32, "Cedente.NumeroCPFCGC", [](C c) -> QStringView { return Cedente(c).NumeroCPFCGC; }),
    N(33, 48, "Cedente.CodigoCedente", [](C c) -> QStringView { return Cedente(c).CodigoCedente; }),
    B(49, 52),
    N(53, 57, "CodigoAgencia", [](C c) -> QStringView { return Conta(c).CodigoAgencia; }),
    N(58, 58, "DigitoAgencia", [](C c) -> QStringView { return Conta(c).DigitoAgencia; }),
    N(59, 70, "NumeroConta", [](C c) -> QStringView { return Conta(c).NumeroConta; }),
    N(71, 71, "DigitoConta", [](C c) -> QStringView { return Conta(c).DigitoConta; }),
    N(72, 72, "digito agencia/conta", [](C c) -> Valor { return digitoAgenciaConta(c); }),
    X(73, 102, "Cedente.Nome", [](C c) -> QStringView { return Cedente(c).Nome; }),
    X(103, 132, "Banco.Nome", [](C) -> Valor { return QStringLiteral("CAIXA ECONOMICA FEDERAL"); }),
    B(133, 142),
    Lit(143, 143, "1"),
    D8(144, 151, "DataArquivo", [](C c) -> Valor { return c.cobranca.DataArquivo; }),
    Hora(152, 157, "DataArquivo", [](C c) -> Valor { return c.cobranca.DataArquivo; }),
    N(158, 163, "NumeroArquivo", [](C c) -> Valor { return c.cobranca.NumeroArquivo; }),
    Lit(164, 166, "030"),
    Z(167, 171),
    B(172, 191),
    X(192, 211, "TipoMovimento", [](C c) -> Valor {
        return c.cobranca.TipoMovimento == tmRemessaTeste ? QStringLiteral("REMESSA-TESTE") : QString();
    }),
    B(212, 240),
};

// The document number takes 15 positions here against 14 in the file header, so the cedente and
// account fields after it lie one position further right: CodigoAgencia is at 54-58, not 53-57.
// The lot number is the fixed 0001 that the segments and the lot trailer repeat.
const Campo kHeaderLote[] = {
    Lit(1, 3, "104"),
    Lit(4, 7, "0001"),
    Lit(8, 8, "1"),
    Lit(9, 9, "R"),
    Lit(10, 11, "01"),
    Lit(12, 13, "00"),
    Lit(14, 16, "020"),
    Lit(17, 17, " "),
    N(18, 18, "Cedente.TipoInscricao", [](C c) -> QStringView { return inscricaoCedente(Cedente(c).TipoInscricao); }),
    N(19, 33, "Cedente.NumeroCPFCGC", [](C c) -> QStringView { return Cedente(c).NumeroCPFCGC; }),
    N(34, 49, "Cedente.CodigoCedente", [](C c) -> QStringView { return Cedente(c).CodigoCedente; }),
    B(50, 53),
    N(54, 58, "CodigoAgencia", [](C c) -> QStringView { return Conta(c).CodigoAgencia; }),
    N(59, 59, "DigitoAgencia", [](C c) -> QStringView { return Conta(c).DigitoAgencia; }),
    N(60, 71, "NumeroConta", [](C c) -> QStringView { return Conta(c).NumeroConta; }),
    N(72, 72, "DigitoConta", [](C c) -> QStringView { return Conta(c).DigitoConta; }),
    N(73, 73, "digito agencia/conta", [](C c) -> Valor { return digitoAgenciaConta(c); }),
    X(74, 103, "Cedente.Nome", [](C c) -> QStringView { return Cedente(c).Nome; }),
    B(104, 143),
    B(144, 183),
    N(184, 191, "NumeroArquivo", [](C c) -> Valor { return c.cobranca.NumeroArquivo; }),
    D8(192, 199, "DataArquivo", [](C c) -> Valor { return c.cobranca.DataArquivo; }),
    B(200, 207),
    B(208, 240),
};

// The segments are numbered through the lot, two to a slip: indice 0 gives 1 here and 2 in segment
// Q, indice 1 gives 3 and 4. SeuNumero is written twice, in 11 positions at 63-73 and in 25 at
// 196-220, so the first field is the one that limits its length.
const Campo kSegmentoP[] = {
    Lit(1, 3, "104"),
    Lit(4, 7, "0001"),
    Lit(8, 8, "3"),
    N(9, 13, "numero do registro no lote", [](C c) -> Valor { return 2 * std::int64_t(c.indice) + 1; }),
    Lit(14, 14, "P"),
    Lit(15, 15, " "),
    N(16, 17, "TipoOcorrencia", [](C c) -> Valor { return movimento(c); }),
    N(18, 22, "CodigoAgencia", [](C c) -> QStringView { return Conta(c).CodigoAgencia; }),
    N(23, 23, "DigitoAgencia", [](C c) -> QStringView { return Conta(c).DigitoAgencia; }),
    N(24, 35, "NumeroConta", [](C c) -> QStringView { return Conta(c).NumeroConta; }),
    N(36, 36, "DigitoConta", [](C c) -> QStringView { return Conta(c).DigitoConta; }),
    N(37, 37, "digito agencia/conta", [](C c) -> Valor { return digitoAgenciaConta(c); }),
    B(38, 46),
    N(47, 57, "NossoNumero", [](C c) -> QStringView { return c.titulo.NossoNumero; }),
    Lit(58, 60, "111"),
    N(61, 62, "EmissaoBoleto", [](C c) -> Valor {
        const char* codigo = Codigo<TEmissaoBoleto>(kEmissao, c.titulo.EmissaoBoleto);
        if (!codigo)
            throw ErroCobranca(QStringLiteral("Identificação inválida de emissão de boleto em remessa - "
                                              "Nosso número: %1 / Seu número: %2")
                                   .arg(c.titulo.NossoNumero, c.titulo.SeuNumero));
        return QLatin1StringView(codigo);
    }),
    N(63, 73, "SeuNumero", [](C c) -> QStringView { return c.titulo.SeuNumero; }),
    B(74, 77),
    D8(78, 85, "DataVencimento", [](C c) -> Valor { return c.titulo.DataVencimento; }),
    V(86, 100, "ValorDocumento", [](C c) -> Valor { return c.titulo.ValorDocumento; }),
    Z(101, 105),
    Lit(106, 106, " "),
    N(107, 108, "EspecieDocumento", [](C c) -> Valor {
        const char* codigo = Codigo<TEspecieDocumento>(kEspecie, c.titulo.EspecieDocumento);
        return QLatin1StringView(codigo ? codigo : "99");
    }),
    X(109, 109, "AceiteDocumento", [](C c) -> QStringView { return Aceite(c.titulo); }),
    D8(110, 117, "DataDocumento", [](C c) -> Valor { return c.titulo.DataDocumento; }),
    N(118, 118, "juros", [](C c) -> Valor { return comJuros(c) ? 1 : 4; }),
    D8(119, 126, "DataMoraJuros", [](C c) -> Valor { return comJuros(c) ? c.titulo.DataMoraJuros : 0.0; }),
    V(127, 141, "ValorMoraJuros", [](C c) -> Valor { return comJuros(c) ? c.titulo.ValorMoraJuros : Currency(); }),
    N(142, 142, "desconto", [](C c) -> Valor { return comDesconto(c) ? 1 : 0; }),
    D8(143, 150, "DataDesconto", [](C c) -> Valor { return comDesconto(c) ? c.titulo.DataDesconto : 0.0; }),
    V(151, 165, "ValorDesconto", [](C c) -> Valor { return comDesconto(c) ? c.titulo.ValorDesconto : Currency(); }),
    V(166, 180, "ValorIOF", [](C c) -> Valor { return c.titulo.ValorIOF; }),
    V(181, 195, "ValorAbatimento", [](C c) -> Valor { return c.titulo.ValorAbatimento; }),
    Chave(196, 220, "SeuNumero", [](C c) -> QStringView { return c.titulo.SeuNumero; }),
    N(221, 221, "protesto", [](C c) -> Valor { return protestar(c) ? 1 : 3; }),
    Cont(222, 223, "DataProtesto", [](C c) -> Valor {
        // The days count from the due date, not from the date of the file. protestar must be asked
        // first because dias drops the sign: a protest date 3 days before the due date would
        // otherwise be written as 3. The field has two positions, room for 99 days at most.
        return protestar(c) ? dias(c.titulo.DataVencimento, c.titulo.DataProtesto) : 0;
    }),
    N(224, 224, "baixa", [](C c) -> Valor { return baixar(c) ? 1 : 2; }),
    Cont(225, 227, "DataBaixa", [](C c) -> Valor {
        // baixar guards this count against the dropped sign in the same way. The field has three
        // positions, one more than the protest's.
        return baixar(c) ? dias(c.titulo.DataVencimento, c.titulo.DataBaixa) : 0;
    }),
    Lit(228, 229, "09"),
    B(230, 239),
    B(240, 240),
};

// Completes the slip that segment P began, with the payer's data. The street goes through
// EnderecoSacado, which is given the whole slip, while the district, CEP, city and state are taken
// from the payer's address directly.
const Campo kSegmentoQ[] = {
    Lit(1, 3, "104"),
    Lit(4, 7, "0001"),
    Lit(8, 8, "3"),
    N(9, 13, "numero do registro no lote", [](C c) -> Valor { return 2 * std::int64_t(c.indice) + 2; }),
    Lit(14, 14, "Q"),
    Lit(15, 15, " "),
    N(16, 17, "TipoOcorrencia", [](C c) -> Valor { return movimento(c); }),
    N(18, 18, "Sacado.TipoInscricao", [](C c) -> QStringView { return inscricaoSacado(Sacado(c).TipoInscricao); }),
    N(19, 33, "Sacado.NumeroCPFCGC", [](C c) -> QStringView { return Sacado(c).NumeroCPFCGC; }),
    X(34, 73, "Sacado.Nome", [](C c) -> QStringView { return Sacado(c).Nome; }),
    X(74, 113, "Sacado.Endereco", [](C c) -> QStringView { return EnderecoSacado(c.titulo); }),
    X(114, 128, "Sacado.Endereco.Bairro", [](C c) -> QStringView { return Sacado(c).Endereco->Bairro; }),
    Cep(129, 136, "Sacado.Endereco.CEP", [](C c) -> QStringView { return Sacado(c).Endereco->CEPGuardado(); }),
    X(137, 151, "Sacado.Endereco.Cidade", [](C c) -> QStringView { return Sacado(c).Endereco->Cidade; }),
    Estado(152, 153, "Sacado.Endereco.Estado", [](C c) -> QStringView { return Sacado(c).Endereco->EstadoGuardado(); }),
    Lit(154, 154, "0"),
    Z(155, 169),
    B(170, 209),
    B(210, 212),
    B(213, 232),
    B(233, 240),
};

// The lot's records are two segments a slip plus the lot's header and this trailer: 3 slips give
// 8. The reader counts the lots of a return in the same way, both ends included.
const Campo kTrailerLote[] = {
    Lit(1, 3, "104"),
    Lit(4, 7, "0001"),
    Lit(8, 8, "5"),
    B(9, 17),
    N(18, 23, "quantidade de registros do lote", [](C c) -> Valor { return 2 * std::int64_t(c.quantidade) + 2; }),
    Z(24, 29),
    Z(30, 46),
    B(47, 69),
    Z(70, 75),
    Z(76, 92),
    B(93, 123),
    B(124, 240),
};

// To the segments come two headers and two trailers: 3 slips give 10 records. The count of lots at
// 18-23 is a fixed 1, in keeping with the single lot that the other tables write.
const Campo kTrailerArquivo[] = {
    Lit(1, 3, "104"),
    Lit(4, 7, "9999"),
    Lit(8, 8, "9"),
    B(9, 17),
    Lit(18, 23, "000001"),
    N(24, 29, "quantidade de registros do arquivo", [](C c) -> Valor { return 2 * std::int64_t(c.quantidade) + 4; }),
    B(30, 35),
    B(36, 240),
};

const Registro kRegHeaderArquivo{"header de arquivo", 240, kHeaderArquivo, false};
const Registro kRegHeaderLote{"header de lote", 240, kHeaderLote, false};
const Registro kRegP{"segmento P", 240, kSegmentoP};
const Registro kRegQ{"segmento Q", 240, kSegmentoQ};
const Registro kRegTrailerLote{"trailer de lote", 240, kTrailerLote, false};
const Registro kRegTrailerArquivo{"trailer de arquivo", 240, kTrailerArquivo, false};
// The order of these lists matters: the file header stands before the lot header, and in kRodapes
// the lot trailer stands before the file trailer.
const Registro* const kCabecalhos[] = {&kRegHeaderArquivo, &kRegHeaderLote};
// Both segments go out for each slip, and the numbers in the tables depend on it: the factor 2 in
// the numbering of P and Q and in the two trailers' counts has to change if a segment is added
// here.
const Registro* const kDetalhes[] = {&kRegP, &kRegQ};
const Registro* const kRodapes[] = {&kRegTrailerLote, &kRegTrailerArquivo};

// Another bank's slip is refused first, so the check of the cedente code's digit, which belongs to
// bank 104, meets only slips of that bank.
void conferir(const TTitulo& t)
{
    if (!DoBanco(t, "104"))
        throw ErroCobranca(QStringLiteral("O título (Nosso Número: %1) não pertence ao banco %2 (%3)")
                               .arg(t.NossoNumero, QStringLiteral("104"), QString::fromUtf8(kNome)));
    ConferirDigitoCodigoCedente104(t);
}

// --- Reading

using L = const Lido&;

// Takes 1 and 2 back to the types for which inscricaoCedente and inscricaoSacado write those
// digits.
TTipoInscricao inscricaoLida(QStringView v) { return InscricaoDe(v, u"1", u"2"); }

// Fills the Destino's slip, which for the file header is titulos.base() and not one opened for a
// segment. Setting the bank's code is a call, so it goes through Alterar with a lambda, where a
// field such as Nome is named with CAMPO. Position 72, where a remittance writes the digit of
// agency and account, is not read.
const CampoLido kHeaderArquivoLido[] = {
    {1, 3, Leitura::Texto, "Banco.Codigo", [](Destino& d, L v) { d.titulo.Cedente.Alterar([&](auto& p) { p.ContaBancaria->Banco.setCodigo(v.texto.toString()); }); }},
    {18, 18, Leitura::Digitos, "Cedente.TipoInscricao", [](Destino& d, L v) { d.titulo.Cedente.Definir(CAMPO(TipoInscricao), inscricaoLida(v.texto)); }},
    {19, 32, Leitura::Texto, "Cedente.NumeroCPFCGC", [](Destino& d, L v) { AtribuirDocumento(d.titulo.Cedente, v.texto); }},
    {33, 48, Leitura::Texto, "Cedente.CodigoCedente", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(CodigoCedente), v.texto); }},
    {53, 57, Leitura::Texto, "CodigoAgencia", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->CodigoAgencia), v.texto); }},
    {58, 58, Leitura::Texto, "DigitoAgencia", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->DigitoAgencia), v.texto); }},
    {59, 70, Leitura::Texto, "NumeroConta", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->NumeroConta), v.texto); }},
    {71, 71, Leitura::Texto, "DigitoConta", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->DigitoConta), v.texto); }},
    {73, 102, Leitura::Aparado, "Cedente.Nome", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(Nome), v.texto); }},
};

// These two belong to the collection, not to a slip. Eight digits reach 99999999 at most, which an
// int holds, so the cast loses nothing. Only the file's first lot header is read through this
// table.
const CampoLido kHeaderLoteLido[] = {
    {184, 191, Leitura::Inteiro, "NumeroArquivo", [](Destino& d, L v) { d.cobranca.NumeroArquivo = int(v.inteiro); }},
    {192, 199, Leitura::Data8, "DataArquivo", [](Destino& d, L v) { d.cobranca.DataArquivo = v.data; }},
};

// The positions are not those of segment P: SeuNumero lies at 59-69 here and at 63-73 there,
// DataVencimento at 74-81 and not 78-85, so a change in one table says nothing about the other.
// The NossoNumero row takes ten digits and relies on conferirNossoNumero having refused a longer
// number first.
const CampoLido kSegmentoTLido[] = {
    {16, 17, Leitura::Inteiro, "TipoOcorrencia", [](Destino& d, L v) {
        d.titulo.TipoOcorrencia = ValorDe<TTipoOcorrencia>(kOcorrencia, v.inteiro, toRetornoOutrasOcorrencias);
    }},
    {47, 56, Leitura::Digitos, "NossoNumero", [](Destino& d, L v) { Atribuir(d.titulo.NossoNumero, v.texto); }},
    {59, 69, Leitura::Texto, "SeuNumero", [](Destino& d, L v) { Atribuir(d.titulo.SeuNumero, v.texto); }},
    {74, 81, Leitura::Data8, "DataVencimento", [](Destino& d, L v) { d.titulo.DataVencimento = v.data; }},
    {82, 96, Leitura::Valor, "ValorDocumento", [](Destino& d, L v) { d.titulo.ValorDocumento = v.dinheiro; }},
    {133, 133, Leitura::Digitos, "Sacado.TipoInscricao", [](Destino& d, L v) { d.titulo.Sacado.Definir(CAMPO(TipoInscricao), inscricaoLida(v.texto)); }},
    {134, 148, Leitura::Texto, "Sacado.NumeroCPFCGC", [](Destino& d, L v) { AtribuirDocumento(d.titulo.Sacado, v.texto); }},
    {149, 188, Leitura::Aparado, "Sacado.Nome", [](Destino& d, L v) { Atribuir(d.titulo.Sacado, CAMPO(Nome), v.texto); }},
    {199, 213, Leitura::Valor, "ValorDespesaCobranca", [](Destino& d, L v) { d.titulo.ValorDespesaCobranca = v.dinheiro; }},
    {214, 223, Leitura::Texto, "MotivoRejeicaoComando", [](Destino& d, L v) { Atribuir(d.titulo.MotivoRejeicaoComando, v.texto); }},
};

// Holds amounts and the credit date but nothing that says whose they are, so it can be read only
// while the slip of the T segment before it is still open.
const CampoLido kSegmentoULido[] = {
    {18, 32, Leitura::Valor, "ValorMoraJuros", [](Destino& d, L v) { d.titulo.ValorMoraJuros = v.dinheiro; }},
    {33, 47, Leitura::Valor, "ValorDesconto", [](Destino& d, L v) { d.titulo.ValorDesconto = v.dinheiro; }},
    {48, 62, Leitura::Valor, "ValorAbatimento", [](Destino& d, L v) { d.titulo.ValorAbatimento = v.dinheiro; }},
    {63, 77, Leitura::Valor, "ValorIOF", [](Destino& d, L v) { d.titulo.ValorIOF = v.dinheiro; }},
    {108, 122, Leitura::Valor, "ValorOutrasDespesas", [](Destino& d, L v) { d.titulo.ValorOutrasDespesas = v.dinheiro; }},
    {123, 137, Leitura::Valor, "ValorOutrosCreditos", [](Destino& d, L v) { d.titulo.ValorOutrosCreditos = v.dinheiro; }},
    {146, 153, Leitura::Data8, "DataCredito", [](Destino& d, L v) { d.titulo.DataCredito = v.data; }},
};

const RegistroLido kLidoHeaderArquivo{"header de arquivo", 240, kHeaderArquivoLido};
const RegistroLido kLidoHeaderLote{"header de lote", 240, kHeaderLoteLido};
const RegistroLido kLidoT{"segmento T", 240, kSegmentoTLido};
const RegistroLido kLidoU{"segmento U", 240, kSegmentoULido};

constexpr CampoExigido kExigidos[] = {kDataDocumentoExigida};

// The one object from which GerarRemessaCNAB240 writes and which LayoutRemessaCNAB240 gives out,
// so whoever asks for the layout sees the very tables behind the file.
const LayoutRemessa kRemessa{kCabecalhos, kDetalhes, kRodapes, &conferir, kExigidos, "104"};

// Positions count from 1, as in the tables. Past the end of the line it gives a null character,
// which equals none of the digits and letters it is compared with, so a short line fails the check
// instead of being read out of bounds.
QChar posicao(QStringView linha, int p)
{
    return p <= linha.size() ? linha[p - 1] : QChar();
}

// "lote 1": the lot by the number its header carries at 4-7, as the messages name it.
QString nomeLote(QStringView header)
{
    QStringView numero = Posicoes(header, 4, 7).trimmed();
    // The last digit stays even when it is a zero: 0012 becomes "lote 12" and 0000 becomes "lote
    // 0".
    while (numero.size() > 1 && numero.front() == u'0')
        numero = numero.sliced(1);
    return QStringLiteral("lote ") + numero.toString();
}

// A record of a lot (a detail segment, its initial or final record, its trailer) after its lot
// was closed, where no lot numbers it.
[[noreturn]] void foraDeLote(const TCobranca& cobranca, qsizetype numeroLinha, NomeRegistro registro)
{
    throw ErroCobranca(QStringLiteral("O arquivo de retorno %1 não confere: a linha %2 traz um %3 fora de um lote, "
                                      "depois do trailer de lote e antes do header de outro")
                           .arg(cobranca.NomeArquivo).arg(numeroLinha).arg(registro.texto()));
}

// Segment T's nosso número is read from 47-56, but the bank's field runs from 42, behind the
// modality at 40-41: a number wider than ten digits (the eleven a remittance writes) would be
// read as its last ten, another slip's number. Zeros or blanks at 42-46 lose nothing.
void conferirNossoNumero(QStringView segmentoT, qsizetype numeroLinha)
{
    const QStringView antes = Posicoes(segmentoT, 42, 46);
    // Zeros and blanks are passed over up to the first digit from 1 to 9. With 00123 at 42-46 it
    // stops at position 44, and the message shows the 13 digits from there to 56 beside the ten
    // that would have been read.
    const auto digito = std::find_if(antes.begin(), antes.end(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (digito == antes.end())
        return;
    const QStringView numero = Posicoes(segmentoT, 42 + int(digito - antes.begin()), 56);
    throw ErroCobranca(QStringLiteral("Linha %1: o nosso número %2 do segmento T (posições 42 a 56) tem mais de 10 "
                                      "dígitos, e o retorno lê só as posições 47 a 56: seria lido cortado, como %3")
                           .arg(numeroLinha)
                           .arg(numero.toString(), Posicoes(segmentoT, 47, 56).toString()));
}

// A lot header of a collection return ("T01" at 9-11) of the file's bank.
void conferirHeaderLote(QStringView linha, qsizetype numeroLinha)
{
    // A remittance's lot header has R at position 9, so a lot of that kind is refused here too.
    if (Posicoes(linha, 9, 11) != u"T01")
        throw ErroCobranca(QStringLiteral("Este não é um lote de retorno de cobrança: a linha %1 traz \"%2\" nas posições "
                                          "9 a 11, e não T01")
                               .arg(numeroLinha).arg(Posicoes(linha, 9, 11).toString()));
    if (Posicoes(linha, 1, 3) != u"104")
        throw ErroCobranca(QStringLiteral("Linha %1: o header de lote traz o banco %2 nas posições 1 a 3, e o arquivo é do "
                                          "banco 104")
                               .arg(numeroLinha).arg(Posicoes(linha, 1, 3).toString()));
}

// A record of a lot carries the bank and the lot of its header at 1-7 (bancoLote): one of
// another bank or lot is no record of this one, and would be read as if it were.
void conferirDoLote(QStringView linha, qsizetype numeroLinha, NomeRegistro registro, const QString& bancoLote,
                    const QString& lote)
{
    // A record of the right lot leaves here after one comparison; the rest only finds out which
    // part differs, the bank first. With bancoLote 1040002 and a line that starts with 1040001,
    // the bank agrees and the message is the last one, with lot 0001 against 0002. The line must
    // have at least 7 characters, which it has once Completa240 has filled it.
    if (linha.first(7) == bancoLote)
        return;
    if (linha.first(3) != QStringView(bancoLote).first(3))
        throw ErroCobranca(QStringLiteral("Linha %1: o %2 traz o banco %3 nas posições 1 a 3, e o %4, em que está, é do "
                                          "banco %5")
                               .arg(numeroLinha)
                               .arg(registro.texto(), linha.first(3).toString(), lote, bancoLote.first(3)));
    throw ErroCobranca(QStringLiteral("Linha %1: o %2 traz o lote \"%3\" nas posições 4 a 7, e está no %4, cujo header traz "
                                      "\"%5\"")
                           .arg(numeroLinha)
                           .arg(registro.texto(), linha.sliced(3, 4).toString(), lote, bancoLote.sliced(3)));
}

// The records a return holds after its file header, by their type at 8, other than the
// segments; nullptr for a type the layout does not define.
const char* nomeRegistro240(QChar tipo)
{
    // Type 3 is missing because the reader deals with segments before it asks, and type 0 because
    // only the first record may be a file header: a second one gets nullptr and is refused.
    switch (tipo.unicode()) {
    case u'1': return "header de lote";
    case u'2': return "registro inicial de lote";
    case u'4': return "registro final de lote";
    case u'5': return "trailer de lote";
    case u'9': return "trailer de arquivo";
    default: return nullptr;
    }
}

} // namespace

const LayoutRemessa& LayoutRemessaCNAB240() { return kRemessa; }

bool GerarRemessaCNAB240(TCobranca& cobranca, QStringList& remessa)
{
    // Emptied before the checks, so a refusal leaves no lines of an earlier remittance in the
    // list.
    remessa.clear();
    if (cobranca.Titulos().Count() == 0)
        throw ErroCobranca(QStringLiteral("Não há títulos para gerar remessa"));
    // The first slip is checked before GerarLinhas is entered; the others are left to the same
    // check, which kRemessa carries.
    conferir(*cobranca.Titulos().GetItem(0));
    GerarLinhas(kRemessa, cobranca, remessa);
    return true;
}

bool LerRetornoCNAB240(TCobranca& cobranca, const LinhasArquivo& retorno)
{
    // Done before anything can be refused, so a file that fails the header checks leaves no slips
    // of an earlier return in the collection.
    cobranca.Titulos().Clear();
    if (retorno.isEmpty())
        RetornoVazio();
    const qsizetype h = IndiceDoHeader(retorno);
    const qsizetype linhaHeader = h + 1;
    QString header = retorno.texto(h);
    ConferirFimDeArquivo(header, linhaHeader);
    // LerRetorno104 has already chosen by the header, but the function can also be called
    // directly. On a refusal laOutro replaces whatever layout the collection had before.
    if (LayoutDoHeader(header) != laCNAB240) {
        cobranca.LayoutArquivo = laOutro;
        throw ErroCobranca(QStringLiteral("Tamanho de registro diferente de 240 bytes. Tamanho = %1 bytes, no header de "
                                          "arquivo na linha %2")
                               .arg(header.size()).arg(linhaHeader));
    }
    cobranca.LayoutArquivo = laCNAB240;
    ConferirCaracteres(header, linhaHeader);
    // Position 143 tells the direction: a remittance has 1 there and a return 2. It is tested
    // before the bank, so a remittance given by mistake is reported as such whatever bank it is
    // from.
    if (posicao(header, 143) != u'2')
        throw ErroCobranca(cobranca.NomeArquivo
                           + QStringLiteral(" não é um arquivo de retorno de cobrança com layout CNAB240: %1")
                                 .arg(MotivoNaoRetorno240(header, linhaHeader)));
    if (Posicoes(header, 1, 3) != u"104")
        throw ErroCobranca(QStringLiteral("Este não é um retorno de cobrança do banco %1 - %2: o header de arquivo na linha "
                                          "%3 traz o banco %4 nas posições 1 a 3")
                               .arg(QStringLiteral("104"), QString::fromUtf8(kNome))
                               .arg(linhaHeader)
                               .arg(Posicoes(header, 1, 3).toString()));
    if (posicao(header, 8) != u'0')
        throw ErroCobranca(QStringLiteral("Este não é um registro HEADER válido para arquivo de retorno de cobrança com "
                                          "layout CNAB240: a linha %1 traz \"%2\" na posição 8, e não 0")
                               .arg(linhaHeader)
                               .arg(Posicoes(header, 8, 8).toString()));
    TitulosLidos titulos(cobranca.Titulos());
    // The file header goes into base(), so the cedente and account data are in place before
    // aberto() is first asked for a slip.
    Destino destino{cobranca, titulos.base()};
    // Every line that lost its trailing blanks is read with them.
    Ler(kLidoHeaderArquivo, Completa240(header, header, linhaHeader), int(linhaHeader), destino);

    // One buffer serves the reading and the completing of every line after the file header, so a
    // view of a line must be taken as good only until the next one is fetched. What has to outlive
    // the line, such as bancoLote and lote, is copied into a QString.
    QString buffer;
    // A line with controle false skips the check of its characters. The loop passes on what
    // retorno.linha reports; the first lot header, read without that report, takes the default and
    // is checked.
    const auto registro = [&](QStringView lida, qsizetype numeroLinha, bool controle = true) {
        if (controle)
            ConferirCaracteres(lida, numeroLinha);
        return Completa240(lida, buffer, numeroLinha);
    };
    // Blank lines are no records, between the headers too.
    qsizetype i = h + 1;
    while (i < retorno.size() && EmBranco(retorno.linha(i, buffer)))
        ++i;
    if (i >= retorno.size())
        throw ErroCobranca(QStringLiteral("Este não é um lote de retorno de cobrança: o arquivo termina na linha %1, sem "
                                          "o header de lote")
                               .arg(retorno.size()));
    const QStringView headerLote = registro(retorno.linha(i, buffer), i + 1);
    conferirHeaderLote(headerLote, i + 1);
    Ler(kLidoHeaderLote, headerLote, int(i + 1), destino);
    // What every record of the lot carries at 1-7: the bank and the lot of its header.
    QString bancoLote = Posicoes(headerLote, 1, 7).toString();
    QString lote = nomeLote(headerLote);

    // A T segment opens a slip and the U segment right after it completes it: the layout's
    // details are these pairs, each followed by any of the optional segments W and Y, which
    // hold nothing the report reads and are passed over. A segment of another letter, a T
    // without its U, a U without its T or a W or Y after no pair would make a slip of what
    // the segment before it left, or lose one, and are refused. Any record that is not a
    // detail (a lot trailer, another lot's header, the file trailer) closes the slip.
    // What was lost shows only in the numbers: the segments of a lot are numbered 1, 2, 3 at
    // 9-13, the lot trailer counts its lot's records (its header and itself included) and the
    // file trailer the file's lots and records.
    bool loteAberto = true;
    // The counts start with what has already been read: the lot's header, and the file's header
    // with that lot header. One lot with a single T and U pair ends at 4 records for the lot and 6
    // for the file.
    std::int64_t registrosLote = 1, registrosArquivo = 2, lotesArquivo = 1;
    SequenciaRegistros sequencia(cobranca, QStringLiteral(" do ") + lote);
    qsizetype linhaTrailerArquivo = 0;
    std::int64_t contadosArquivo = 0, lotesContados = 0;
    qsizetype linhaT = 0; // the T segment that waits for its U
    bool depoisDoPar = false; // the lot's last record was a U, or a W or Y after one
    // Made once, outside the loop, and used again for each T and U segment of the file.
    LeitorRegistro segmentoT(kLidoT), segmentoU(kLidoU);
    // The slip is asked for at each segment instead of being kept. Nothing closes it between a T
    // and its U, so both write into the same one.
    auto ler = [&](LeitorRegistro& r, QStringView linha, qsizetype numeroLinha) {
        Destino d{cobranca, titulos.aberto()};
        r.Ler(linha, int(numeroLinha), d);
    };
    // Does nothing unless a T is waiting. The error gives both lines, that of the T and that of
    // the record found in place of its U.
    const auto semU = [&](qsizetype numeroLinha, NomeRegistro registro) {
        if (linhaT)
            throw ErroCobranca(QStringLiteral("Linha %1: o segmento T não é seguido do seu segmento U: a linha %2 traz o %3")
                                   .arg(linhaT).arg(numeroLinha).arg(registro.texto()));
    };
    // i still stands on the first lot header, so the loop starts one line past it.
    for (++i; i < retorno.size(); ++i) {
        bool controle;
        const QStringView lida = retorno.linha(i, buffer, controle);
        // Skipped before any count, so blank lines do not upset the trailers' totals, yet they
        // keep their place in the line numbers of the messages.
        if (EmBranco(lida))
            continue;
        const qsizetype numeroLinha = i + 1;
        if (controle)
            ConferirFimDeArquivo(lida, numeroLinha);
        // Blank lines after the file trailer have been passed over by now, so whatever gets here
        // is a record too many.
        if (linhaTrailerArquivo)
            RegistroDepoisDoTrailer(numeroLinha, linhaTrailerArquivo);
        const QStringView linha = registro(lida, numeroLinha, controle);
        // Counts records of every type, the file trailer too, because the trailer's own total
        // includes it.
        ++registrosArquivo;
        const QChar tipo = posicao(linha, 8);
        if (tipo == u'3') {
            const QChar segmento = posicao(linha, 14);
            const NomeRegistro nome{"segmento", segmento};
            // Tested before conferirDoLote because bancoLote still holds the closed lot's value: a
            // stray segment with that lot's number would match it and pass.
            if (!loteAberto)
                foraDeLote(cobranca, numeroLinha, nome);
            conferirDoLote(linha, numeroLinha, nome, bancoLote, lote);
            if (segmento == u'T') {
                semU(numeroLinha, nome);
                titulos.fechar();
                // Comes before the segment is read, so a number that would be cut is not put into
                // a slip.
                conferirNossoNumero(linha, numeroLinha);
                ler(segmentoT, linha, numeroLinha);
                linhaT = numeroLinha;
            } else if (segmento == u'U') {
                // linhaT goes back to 0 once a U is read, so a second U in a row is refused here
                // as well.
                if (!linhaT)
                    throw ErroCobranca(QStringLiteral("Linha %1: o segmento U não segue um segmento T, e não seria de "
                                                      "nenhum título").arg(numeroLinha));
                ler(segmentoU, linha, numeroLinha);
                linhaT = 0;
            } else if (segmento == u'W' || segmento == u'Y') {
                // Two cases are refused here: semU catches a W or Y right after a T, and
                // depoisDoPar one at the start of a lot, where no T waits but no pair has come
                // either.
                semU(numeroLinha, nome);
                if (!depoisDoPar)
                    throw ErroCobranca(QStringLiteral("Linha %1: o %2 não segue um par de segmentos T e U, e não seria "
                                                      "de nenhum título")
                                           .arg(numeroLinha).arg(nome.texto()));
            } else {
                throw ErroCobranca(QStringLiteral("Linha %1: \"%2\" na posição 14 não é um segmento do retorno CNAB240, "
                                                  "que traz só os segmentos T e U e os opcionais W e Y")
                                       .arg(numeroLinha).arg(segmento));
            }
            // True after a W or Y as well as after a U, so several optional segments may follow
            // one pair: T, U, W, Y passes.
            depoisDoPar = segmento != u'T';
            // The optional segments take numbers too: after T 1, U 2 and Y 3, the next T must be
            // 4.
            sequencia.seguinte(NumeroDoRegistro(linha, 9, 13, numeroLinha, "numero do registro no lote", nome),
                               numeroLinha);
            ++registrosLote;
            // The slip is complete with its U, and is closed only after the segment's number has
            // been checked.
            if (segmento == u'U')
                titulos.fechar();
            continue;
        }
        const NomeRegistro nome{nomeRegistro240(tipo)};
        if (!nome.nome)
            throw ErroCobranca(QStringLiteral("Linha %1: o registro de tipo \"%2\" (posição 8) não é um registro do "
                                              "retorno CNAB240, que traz depois do header de arquivo só registros dos "
                                              "tipos 1 a 5 e 9")
                                   .arg(numeroLinha).arg(tipo));
        // Runs for all the types that are not segments, before they are told apart, so none of
        // them can slip in between a T and its U.
        semU(numeroLinha, nome);
        titulos.fechar();
        depoisDoPar = false;
        if (tipo == u'5') {
            if (!loteAberto)
                foraDeLote(cobranca, numeroLinha, nome);
            conferirDoLote(linha, numeroLinha, nome, bancoLote, lote);
            // The trailer counts itself, so it is added before the comparison: one pair gives 1
            // for the header, 2 for the segments and 1 for the trailer, and the field must say 4.
            ++registrosLote;
            const std::int64_t contados = NumeroDoRegistro(linha, 18, 23, numeroLinha, "quantidade de registros do lote",
                                                           {"trailer de lote"});
            if (contados != registrosLote)
                ContagemDiverge(cobranca, "trailer de lote", numeroLinha, contados, registrosLote,
                                QStringLiteral("no ") + lote);
            // From here to the next lot header, a segment, a type 2 or 4 record or another lot
            // trailer goes to foraDeLote.
            loteAberto = false;
        } else if (tipo == u'1') {
            // Another lot: the one before it must have been closed.
            if (loteAberto)
                RetornoIncompleto(cobranca, QStringLiteral("trailer de lote do ") + lote,
                                  QStringLiteral("a linha %1 traz o header do %2").arg(numeroLinha).arg(nomeLote(linha)));
            // The lot number is new here, so there is nothing to compare it with and only the kind
            // and the bank are checked. The header's fields are not read again: NumeroArquivo and
            // DataArquivo stay those of the first lot.
            conferirHeaderLote(linha, numeroLinha);
            lote = nomeLote(linha);
            bancoLote = Posicoes(linha, 1, 7).toString();
            // A new object restarts the numbering, since each lot numbers its segments from 1, and
            // makes the messages name the new lot.
            sequencia = SequenciaRegistros(cobranca, QStringLiteral(" do ") + lote);
            loteAberto = true;
            registrosLote = 1;
            ++lotesArquivo;
        } else if (tipo == u'9') {
            if (loteAberto)
                RetornoIncompleto(cobranca, QStringLiteral("trailer de lote do ") + lote,
                                  QStringLiteral("a linha %1 traz o trailer de arquivo").arg(numeroLinha));
            // Only kept here and compared after the loop. Nothing but blank lines may follow, so
            // the reader's own totals are already final, with this trailer counted.
            contadosArquivo = NumeroDoRegistro(linha, 24, 29, numeroLinha, "quantidade de registros do arquivo",
                                               {"trailer de arquivo"});
            lotesContados = NumeroDoRegistro(linha, 18, 23, numeroLinha, "quantidade de lotes do arquivo",
                                             {"trailer de arquivo"});
            linhaTrailerArquivo = numeroLinha;
        } else {
            // A lot's initial and final records (types 2 and 4) are its own, and count in it.
            if (!loteAberto)
                foraDeLote(cobranca, numeroLinha, nome);
            conferirDoLote(linha, numeroLinha, nome, bancoLote, lote);
            ++registrosLote;
        }
    }
    // A T still waiting at the end of the file is caught by the lot check below: no trailer can
    // have closed its lot without semU refusing it first, so loteAberto is still true.
    titulos.fechar();
    const auto fim = [&] { return QStringLiteral("o arquivo termina na linha %1").arg(retorno.size()); };
    // A file cut short would pass for a complete one: its last slip without its U segment.
    if (loteAberto)
        RetornoIncompleto(cobranca, QStringLiteral("trailer de lote do ") + lote, fim(), true);
    if (!linhaTrailerArquivo)
        RetornoIncompleto(cobranca, "trailer de arquivo", fim(), true);
    // Reached only with every lot closed and a file trailer read, so a difference here means
    // records lost or added and not a file cut short.
    if (contadosArquivo != registrosArquivo)
        ContagemDiverge(cobranca, "trailer de arquivo", linhaTrailerArquivo, contadosArquivo, registrosArquivo,
                        QStringLiteral("no arquivo"));
    // A whole lot lost or gained, its records recounted, shows only in the count of lots.
    if (lotesContados != lotesArquivo)
        ContagemDiverge(cobranca, "trailer de arquivo", linhaTrailerArquivo, lotesContados, lotesArquivo,
                        QStringLiteral("no arquivo"), "lotes");
    return true;
}

} // namespace tarok::boleto::cnab
