/*
 * Writes CNAB400 remittances and reads returns for banks 341 and 653, which share one set of
 * record tables. What differs between them, namely code, name, required fields and account check,
 * sits in a Banco constant, and the templates conferir, kRemessa, gerar and ler take that constant
 * as their parameter. The exported functions at the end merely pick k341 or k653. A change to a
 * field table therefore alters both banks, while a rule for one of them belongs in its Banco.
 */
#include "boleto/cnab/Cnab400Banco341.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include "boleto/banks/Cob341.h"
#include "boleto/cnab/CnabLayout.h"
#include "boleto/cnab/CnabTabela.h"

namespace tarok::boleto::cnab {

namespace {

using namespace campo;
using C = const Contexto&;

// Maps the slip's movement to the code of the detail's columns 109 to 110. These numbers are
// unrelated to those of kOcorrencia: 06 sent asks for a new due date, while 6 received means paid.
// A kind without a row is refused when the field is written.
const CodigoDe<TTipoOcorrencia> kMovimento[] = {
    {toRemessaRegistrar, "01"},
    {toRemessaBaixar, "02"},
    {toRemessaConcederAbatimento, "04"},
    {toRemessaCancelarAbatimento, "05"},
    {toRemessaAlterarVencimento, "06"},
    {toRemessaAlterarNumeroControle, "08"},
    {toRemessaProtestar, "09"},
    {toRemessaCancelarInstrucaoProtesto, "18"},
    {toRemessaDispensarJuros, "47"},
};

// Several species may share a code: both kinds of mercantile duplicate leave as 01. The mapping
// can't be undone exactly, so kEspecieRetorno turns 1 into edDuplicataMercantil in either case.
const CodigoDe<TEspecieDocumento> kEspecie[] = {
    {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"},
    {edNotaPromissoria, "02"}, {edNotaPromissoriaRural, "02"},
    {edNotaSeguro, "03"},
    {edMensalidadeEscolar, "04"},
    {edRecibo, "05"},
    {edContrato, "06"},
    {edCosseguros, "07"},
    {edDuplicataServico, "08"}, {edDuplicataServicoIndicacao, "08"},
    {edLetraCambio, "09"},
    {edNotaDebito, "13"},
};

// Both ends of a row are included, and a kind spread over separate codes takes several rows, as
// toRetornoDebitoTarifas does. The rows don't overlap, so their order is free: 45 gives
// toRetornoDespesasProtesto although 36 to 44 are tariffs. Codes in a gap, such as 31 or 47, fall
// to toRetornoOutrasOcorrencias.
const Faixa<TTipoOcorrencia> kOcorrencia[] = {
    {2, 2, toRetornoRegistroConfirmado},
    {3, 3, toRetornoRegistroRecusado},
    {6, 6, toRetornoLiquidado}, {8, 8, toRetornoLiquidado},
    {9, 9, toRetornoBaixado},
    {11, 11, toRetornoTituloEmSer},
    {12, 12, toRetornoAbatimentoConcedido},
    {13, 13, toRetornoAbatimentoCancelado},
    {14, 14, toRetornoVencimentoAlterado},
    {16, 17, toRetornoComandoRecusado},
    {19, 19, toRetornoRecebimentoInstrucaoProtestar},
    {20, 20, toRetornoRecebimentoInstrucaoSustarProtesto},
    {23, 23, toRetornoEncaminhadoACartorio},
    {32, 32, toRetornoProtestado},
    {34, 34, toRetornoDespesasProtesto}, {45, 45, toRetornoDespesasProtesto},
    {35, 35, toRetornoDespesasSustacaoProtesto}, {46, 46, toRetornoDespesasSustacaoProtesto},
    {26, 30, toRetornoDebitoTarifas}, {33, 33, toRetornoDebitoTarifas}, {36, 44, toRetornoDebitoTarifas},
    {48, 48, toRetornoDebitoTarifas}, {51, 56, toRetornoDebitoTarifas},
};

// Rows cover a single number each, with equal ends, because ValorDe searches ranges. An unlisted
// number, including the 99 that the remittance writes for species without a code, is read as
// edOutros.
const Faixa<TEspecieDocumento> kEspecieRetorno[] = {
    {1, 1, edDuplicataMercantil}, {2, 2, edNotaPromissoria}, {3, 3, edNotaSeguro},
    {4, 4, edMensalidadeEscolar}, {5, 5, edRecibo}, {6, 6, edContrato}, {7, 7, edCosseguros},
    {8, 8, edDuplicataServico}, {9, 9, edLetraCambio}, {13, 13, edNotaDebito},
};

// Kinds other than person and company are sent as 03. The view refers to a literal, so it outlives
// the call.
QStringView inscricao(TTipoInscricao t)
{
    return t == tiPessoaFisica ? u"01" : t == tiPessoaJuridica ? u"02" : u"03";
}

// The ranges join up from 1 to 400 with both ends included, so a change of width must be balanced
// by the next field. The account takes five columns, 33 to 37, after two fixed zeros, and its
// digit goes in 38 as typed. The bank's name comes from the account, not from a literal, because
// two banks share this table.
const Campo kHeader[] = {
    Lit(1, 11, "01REMESSA01"),
    X(12, 26, "Servico", [](C) -> Valor { return QStringLiteral("COBRANCA"); }),
    N(27, 30, "CodigoAgencia", [](C c) -> QStringView { return Conta(c).CodigoAgencia; }),
    Lit(31, 32, "00"),
    N(33, 37, "NumeroConta", [](C c) -> QStringView { return Conta(c).NumeroConta; }),
    X(38, 38, "DigitoConta", [](C c) -> QStringView { return DigitoDigitado(Conta(c).DigitoConta); }),
    B(39, 46),
    X(47, 76, "Nome", [](C c) -> QStringView { return Cedente(c).Nome; }),
    N(77, 79, "Banco.Codigo", [](C c) -> QStringView { return Conta(c).Banco.Codigo(); }),
    X(80, 94, "Banco.Nome", [](C c) -> Valor { return Conta(c).Banco.Nome(); }),
    D6(95, 100, "DataArquivo", [](C c) -> Valor { return c.cobranca.DataArquivo; }),
    B(101, 394),
    Lit(395, 400, "000001"),
};

// Covers 1 to 400 without gaps. The account sits in 24 to 28 and its digit in 29, apart from their
// header columns, so a change to one record doesn't carry over to the other. The payer's name is
// held to 30 columns, and 265 to 274 stay blank before the address. Records are numbered from
// indice + 2, the header being 000001: the slip at index 4 is record 6.
const Campo kDetalhe[] = {
    Lit(1, 1, "1"),
    N(2, 3, "Cedente.TipoInscricao", [](C c) -> QStringView { return inscricao(Cedente(c).TipoInscricao); }),
    N(4, 17, "Cedente.NumeroCPFCGC", [](C c) -> QStringView { return Cedente(c).NumeroCPFCGC; }),
    N(18, 21, "CodigoAgencia", [](C c) -> QStringView { return Conta(c).CodigoAgencia; }),
    Lit(22, 23, "00"),
    N(24, 28, "NumeroConta", [](C c) -> QStringView { return Conta(c).NumeroConta; }),
    X(29, 29, "DigitoConta", [](C c) -> QStringView { return DigitoDigitado(Conta(c).DigitoConta); }),
    B(30, 37),
    Chave(38, 62, "SeuNumero", [](C c) -> QStringView { return c.titulo.SeuNumero; }),
    N(63, 70, "NossoNumero", [](C c) -> QStringView { return c.titulo.NossoNumero; }),
    Z(71, 83),
    N(84, 86, "Carteira", [](C c) -> QStringView { return c.titulo.Carteira; }),
    B(87, 107),
    Lit(108, 108, "I"),
    N(109, 110, "TipoOcorrencia", [](C c) -> Valor {
        const char* codigo = Codigo<TTipoOcorrencia>(kMovimento, c.titulo.TipoOcorrencia);
        // Codigo gives null for a kind with no row in kMovimento, such as toRetornoLiquidado. No
        // default is used here, since a made-up code would order the bank to do something else
        // with the slip.
        if (!codigo)
            OcorrenciaInvalida(c.titulo);
        return QLatin1StringView(codigo);
    }),
    Chave(111, 120, "NumeroDocumento", [](C c) -> QStringView { return c.titulo.NumeroDocumento; }),
    D6(121, 126, "DataVencimento", [](C c) -> Valor { return c.titulo.DataVencimento; }),
    V(127, 139, "ValorDocumento", [](C c) -> Valor { return c.titulo.ValorDocumento; }),
    N(140, 142, "Banco.Codigo", [](C c) -> QStringView { return Conta(c).Banco.Codigo(); }),
    Z(143, 147),
    N(148, 149, "EspecieDocumento", [](C c) -> Valor {
        const char* codigo = Codigo<TEspecieDocumento>(kEspecie, c.titulo.EspecieDocumento);
        // Unlike the movement, an unknown species has a fallback: edMensalidadeEscolar gives 04,
        // and a species without a row gives 99.
        return QLatin1StringView(codigo ? codigo : "99");
    }),
    X(150, 150, "AceiteDocumento", [](C c) -> QStringView { return Aceite(c.titulo); }),
    D6(151, 156, "DataDocumento", [](C c) -> Valor { return c.titulo.DataDocumento; }),
    B(157, 160),
    V(161, 173, "ValorMoraJuros", [](C c) -> Valor { return c.titulo.ValorMoraJuros; }),
    D6(174, 179, "DataDesconto", [](C c) -> Valor { return c.titulo.DataDesconto; }),
    V(180, 192, "ValorDesconto", [](C c) -> Valor { return c.titulo.ValorDesconto; }),
    V(193, 205, "ValorIOF", [](C c) -> Valor { return c.titulo.ValorIOF; }),
    V(206, 218, "ValorAbatimento", [](C c) -> Valor { return c.titulo.ValorAbatimento; }),
    N(219, 220, "Sacado.TipoInscricao", [](C c) -> QStringView { return inscricao(Sacado(c).TipoInscricao); }),
    N(221, 234, "Sacado.NumeroCPFCGC", [](C c) -> QStringView { return Sacado(c).NumeroCPFCGC; }),
    X(235, 264, "Sacado.Nome", [](C c) -> QStringView { return Sacado(c).Nome; }),
    B(265, 274),
    X(275, 314, "Sacado.Endereco", [](C c) -> QStringView { return EnderecoSacado(c.titulo); }),
    X(315, 326, "Sacado.Endereco.Bairro", [](C c) -> QStringView { return Sacado(c).Endereco->Bairro; }),
    Cep(327, 334, "Sacado.Endereco.CEP", [](C c) -> QStringView { return Sacado(c).Endereco->CEPGuardado(); }),
    X(335, 349, "Sacado.Endereco.Cidade", [](C c) -> QStringView { return Sacado(c).Endereco->Cidade; }),
    Estado(350, 351, "Sacado.Endereco.Estado", [](C c) -> QStringView { return Sacado(c).Endereco->EstadoGuardado(); }),
    B(352, 394),
    N(395, 400, "sequencial do registro", [](C c) -> Valor { return c.indice + 2; }),
};

// These records and lists hold nothing particular to one bank, so a single copy serves both
// layouts; the closing record is the shared kTrailerRemessa400.
const Registro kRegHeader{"header de arquivo", 400, kHeader, false};
const Registro kRegDetalhe{"registro de detalhe", 400, kDetalhe};
const Registro* const kCabecalhos[] = {&kRegHeader};
const Registro* const kDetalhes[] = {&kRegDetalhe};
const Registro* const kRodapes[] = {&kTrailerRemessa400};

using L = const Lido&;
// Unlike the remittance header, which has no file number, the return header carries one in 109 to
// 113. It goes to the collection along with the date, while the payee's data goes to the slip.
const CampoLido kHeaderLido[] = {
    {47, 76, Leitura::Aparado, "Cedente.Nome", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(Nome), v.texto); }},
    {77, 79, Leitura::Texto, "Banco.Codigo", [](Destino& d, L v) { d.titulo.Cedente.Alterar([&](auto& p) { p.ContaBancaria->Banco.setCodigo(v.texto.toString()); }); }},
    {95, 100, Leitura::Data6, "DataArquivo", [](Destino& d, L v) { d.cobranca.DataArquivo = v.data; }},
    {109, 113, Leitura::Inteiro, "NumeroArquivo", [](Destino& d, L v) { d.cobranca.NumeroArquivo = int(v.inteiro); }},
};

// Read columns follow the return record, so they must be changed apart from kDetalhe: the document
// value is taken from 153 to 165, not from 127 to 139. Codes are turned into kinds through the
// range tables above.
const CampoLido kDetalheLido[] = {
    {2, 3, Leitura::Digitos, "Cedente.TipoInscricao", [](Destino& d, L v) {
        // Person comes first and company second, the same codes inscricao writes.
        d.titulo.Cedente.Definir(CAMPO(TipoInscricao), InscricaoDe(v.texto, u"01", u"02"));
    }},
    {4, 17, Leitura::Texto, "Cedente.NumeroCPFCGC", [](Destino& d, L v) { AtribuirDocumento(d.titulo.Cedente, v.texto); }},
    {18, 21, Leitura::Texto, "CodigoAgencia", [](Destino& d, L v) { Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->CodigoAgencia), v.texto); }},
    {24, 28, Leitura::Texto, "NumeroConta", [](Destino& d, L v) {
        // Must run before the next line, which copies the stored account into CodigoCedente.
        Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->NumeroConta), v.texto);
        // The record's account also serves as the payee code. Copying the stored value, not the
        // raw text, keeps the two fields equal; std::as_const makes the read go through the const
        // access to the payee.
        d.titulo.Cedente.Definir(CAMPO(CodigoCedente), std::as_const(d.titulo.Cedente)->ContaBancaria->NumeroConta);
    }},
    {29, 29, Leitura::Texto, "DigitoConta", [](Destino& d, L v) {
        // The digit follows the same pattern as the account: stored first, then copied into
        // DigitoCodigoCedente. Reversing the two lines would copy the digit held before this
        // record was read.
        Atribuir(d.titulo.Cedente, CAMPO(ContaBancaria->DigitoConta), v.texto);
        d.titulo.Cedente.Definir(CAMPO(DigitoCodigoCedente), std::as_const(d.titulo.Cedente)->ContaBancaria->DigitoConta);
    }},
    {38, 62, Leitura::Texto, "SeuNumero", [](Destino& d, L v) { Atribuir(d.titulo.SeuNumero, v.texto); }},
    {63, 70, Leitura::Digitos, "NossoNumero", [](Destino& d, L v) { Atribuir(d.titulo.NossoNumero, v.texto); }},
    {83, 85, Leitura::Digitos, "Carteira", [](Destino& d, L v) { Atribuir(d.titulo.Carteira, v.texto); }},
    {109, 110, Leitura::Inteiro, "TipoOcorrencia", [](Destino& d, L v) {
        d.titulo.TipoOcorrencia = ValorDe<TTipoOcorrencia>(kOcorrencia, v.inteiro, toRetornoOutrasOcorrencias);
    }},
    {153, 165, Leitura::Valor, "ValorDocumento", [](Destino& d, L v) { d.titulo.ValorDocumento = v.dinheiro; }},
    {174, 175, Leitura::Inteiro, "EspecieDocumento", [](Destino& d, L v) {
        d.titulo.EspecieDocumento = ValorDe<TEspecieDocumento>(kEspecieRetorno, v.inteiro, edOutros);
    }},
    {176, 188, Leitura::Valor, "ValorDespesaCobranca", [](Destino& d, L v) { d.titulo.ValorDespesaCobranca = v.dinheiro; }},
    {215, 227, Leitura::Valor, "ValorIOF", [](Destino& d, L v) { d.titulo.ValorIOF = v.dinheiro; }},
    {228, 240, Leitura::Valor, "ValorAbatimento", [](Destino& d, L v) { d.titulo.ValorAbatimento = v.dinheiro; }},
    {241, 253, Leitura::Valor, "ValorDesconto", [](Destino& d, L v) { d.titulo.ValorDesconto = v.dinheiro; }},
    {267, 279, Leitura::Valor, "ValorMoraJuros", [](Destino& d, L v) { d.titulo.ValorMoraJuros = v.dinheiro; }},
    {280, 292, Leitura::Valor, "ValorOutrosCreditos", [](Destino& d, L v) { d.titulo.ValorOutrosCreditos = v.dinheiro; }},
    {296, 301, Leitura::Data6, "DataCredito", [](Destino& d, L v) { d.titulo.DataCredito = v.data; }},
    {325, 354, Leitura::Texto, "Sacado.Nome", [](Destino& d, L v) { Atribuir(d.titulo.Sacado, CAMPO(Nome), v.texto); }},
};

// Bank 341 checks the account digit where its records carry it.
constexpr CampoExigido kExigidos341[] = {
    kDataDocumentoExigida,
    {"Cedente.ContaBancaria.DigitoConta", [](const TTitulo& t) { return SemEspacos(t.Cedente->ContaBancaria->DigitoConta).isEmpty(); },
     "o banco 341 confere o dígito da conta, que iria em branco na posição 38 do header e 29 do registro de detalhe"},
};
// Leaves out the account digit that bank 341 demands, so a slip of 653 may have it blank. Only the
// document date is required.
constexpr CampoExigido kExigidos653[] = {kDataDocumentoExigida};

// Describes one bank for the templates below. Its constants are passed as reference template
// arguments, which requires static storage, so they must stay at namespace scope.
struct Banco {
    const char* codigo;
    const char* nome;
    // A span doesn't own its elements; the array behind it must last as long as the Banco, as the
    // two constants above do.
    std::span<const CampoExigido> exigidos;
    // What the bank's bar code computes of the account, which the records carry as typed.
    void (*conferirConta)(const TTitulo& t) = [](const TTitulo&) {};
};

// Gives its own account check, so a slip is tested against the digit rule of 341 before its typed
// digit is sent.
constexpr Banco k341{"341", "Banco Itaú S.A.", kExigidos341, &ConferirDigitoConta341};
// Names no account check and so keeps the default that does nothing, which lets conferir call the
// pointer without testing it for null.
constexpr Banco k653{"653", "Banco Indusval S. A. - Voiter", kExigidos653};

// Being a template, it yields for each bank a plain function that takes only the slip, which is
// the form LayoutRemessa stores. The bank is compared before the account, because the account rule
// belongs to that bank.
template <const Banco& B>
void conferir(const TTitulo& t)
{
    if (!DoBanco(t, B.codigo))
        TituloDeOutroBanco(t, B.codigo, B.nome);
    B.conferirConta(t);
}

// One constant per bank. Both point at the same record lists and differ in the check, the required
// fields and the code.
template <const Banco& B>
const LayoutRemessa kRemessa{kCabecalhos, kDetalhes, kRodapes, &conferir<B>, B.exigidos, B.codigo};

// Shared by both banks; the template argument selects the layout. It returns true or throws, never
// false.
template <const Banco& B>
bool gerar(TCobranca& cobranca, QStringList& remessa)
{
    // Empties the output first, so an exception for a collection without slips doesn't leave the
    // lines of an earlier remittance behind.
    remessa.clear();
    if (cobranca.Titulos().Count() == 0)
        throw ErroCobranca(QStringLiteral("Não há títulos para gerar remessa"));
    GerarLinhas(kRemessa<B>, cobranca, remessa);
    return true;
}

// Replaces the collection's slips with those of the return. They are cleared before the file is
// examined, so a failed reading doesn't bring the old ones back.
template <const Banco& B>
bool ler(TCobranca& cobranca, const LinhasArquivo& retorno)
{
    cobranca.Titulos().Clear();
    if (retorno.isEmpty())
        RetornoVazio();
    // Built on each call from the bank's code and name, so messages and checks can refer to the
    // right bank, while the field tables are shared. The function passed in sets the payer's kind
    // to tiOutro, so it has a definite value even though no column supplies it.
    const LayoutRetorno400 layout{B.codigo, B.nome, " não é um arquivo de retorno de cobrança",
                                  {"header de arquivo", 400, kHeaderLido},
                                  {"registro de detalhe", 400, kDetalheLido},
                                  // the detail records do not carry the payer's inscription kind
                                  [](TTitulo& t) { t.Sacado.Definir(CAMPO(TipoInscricao), tiOutro); },
                                  // the credit split (rateio de crédito) the bank's layout adds to a return
                                  "4"};
    LerLinhas400(layout, cobranca, retorno);
    return true;
}

} // namespace

// The templates are local to this source, so these functions are what the rest of the program can
// call. Another bank with the same records needs a Banco constant and its own three functions
// here.
bool GerarRemessa341(TCobranca& c, QStringList& r) { return gerar<k341>(c, r); }
bool LerRetorno341(TCobranca& c, const LinhasArquivo& r) { return ler<k341>(c, r); }
bool GerarRemessa653(TCobranca& c, QStringList& r) { return gerar<k653>(c, r); }
bool LerRetorno653(TCobranca& c, const LinhasArquivo& r) { return ler<k653>(c, r); }
// Returns the very constant that gerar uses for this bank, not a copy, so the reference stays
// valid and matches what is written.
const LayoutRemessa& LayoutRemessa341() { return kRemessa<k341>; }
const LayoutRemessa& LayoutRemessa653() { return kRemessa<k653>; }

} // namespace tarok::boleto::cnab
