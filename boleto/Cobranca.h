#pragma once
// The slip model: collections, slips, persons, addresses, accounts and banks.
#include "boleto/CobCodBar.h"
#include "boleto/Currency.h"
#include "boleto/DataHora.h"
#include <QObject>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace tarok::boleto {
Q_NAMESPACE

class TBoleto;
class TBoleto021;
class TBoleto104;
class TBoletoSemRegistro;

// Ordinals count from 0 in the order given: the files and the report map them to bank codes.
// The underlying type is fixed, so any ordinal a caller stores is a defined value.
enum TTipoInscricao : int { tiPessoaFisica, tiPessoaJuridica, tiOutro };
Q_ENUM_NS(TTipoInscricao)
enum TAceiteDocumento : int { adSim, adNao };
Q_ENUM_NS(TAceiteDocumento)
enum TImprimeComprovanteEntrega : int { aSim, aNao };
Q_ENUM_NS(TImprimeComprovanteEntrega)
enum TImprimeFichaRegistro : int { tSim, tNao };
Q_ENUM_NS(TImprimeFichaRegistro)
enum TEmissaoBoleto : int { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
Q_ENUM_NS(TEmissaoBoleto)
enum TLayoutArquivo : int { laCNAB240, laCNAB400, laOutro };
Q_ENUM_NS(TLayoutArquivo)
enum TTipoMovimento : int { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };
Q_ENUM_NS(TTipoMovimento)

enum TEspecieDocumento : int {
    edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
    edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
    edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico, edDuplicataServicoIndicacao,
    edFatura, edLetraCambio, edMensalidadeEscolar, edNotaCreditoComercial, edNotaCreditoExportacao,
    edNotaCreditoIndustrial, edNotaCreditoRural, edNotaDebito, edNotaPromissoria,
    edNotaPromissoriaRural, edNotaSeguro, edOutros, edParcelaConsorcio, edRecibo,
    edTriplicataMercantil, edTriplicataServico, edWarrant
};
Q_ENUM_NS(TEspecieDocumento)

// 0 to 13 are remittance instructions, 14 to 70 return events.
enum TTipoOcorrencia : int {
    toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto,
    toRemessaAlterarVencimento, toRemessaProtestar, toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros, toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias, toRetornoRegistroConfirmado, toRetornoRegistroRecusado,
    toRetornoComandoRecusado, toRetornoLiquidado, toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante, toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada, toRetornoBaixado, toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto, toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada, toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros, toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias
};
Q_ENUM_NS(TTipoOcorrencia)

// A short text of n single-byte characters: a longer value is refused (ErroTextoCurto, naming
// the field) unless what lies beyond n is blanks, instead of being cut.
QString TextoCurto(const char* campo, const QString& texto, int n);
// A postal code written as five digits, a hyphen and three digits is its eight digits.
QString DigitosCEP(const QString& cep);

// Whether two texts are alike, compared in place four characters at a time: the files compare
// a field with the value it had on the record before, field by field, record by record.
inline bool MesmoTexto(QStringView a, QStringView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const auto* x = a.utf16();
    const auto* y = b.utf16();
    const auto iguais = [x, y](qsizetype i, auto palavra) {
        decltype(palavra) p, q;
        std::memcpy(&p, x + i, sizeof p);
        std::memcpy(&q, y + i, sizeof q);
        return p == q;
    };
    if (n >= 4) {
        for (qsizetype i = 0; i + 4 < n; i += 4)
            if (!iguais(i, std::uint64_t()))
                return false;
        return iguais(n - 4, std::uint64_t());
    }
    if (n >= 2)
        return iguais(0, std::uint32_t()) && iguais(n - 2, std::uint32_t());
    return n == 0 || x[0] == y[0];
}

// A member that slips share until one of them changes it: a copy costs a reference instead of
// the member's size, and a person that repeats from slip to slip (the beneficiary of a whole
// file) is held once. Reading (->, * on a const holder) never copies; writing through -> or *
// gives the holder its own copy first and keeps it its own from then on, so that a reference
// taken for writing never reaches another slip.
template <typename T>
class Compartilhado {
public:
    Compartilhado() : m_d(vazio()) {}
    // A copy follows Copiar's rule: a block whose reference was handed out is never shared.
    Compartilhado(const Compartilhado& outro) { Copiar(outro); }
    Compartilhado& operator=(const Compartilhado& outro)
    {
        if (this != &outro)
            Copiar(outro);
        return *this;
    }

    const T& operator*() const { return m_d->valor; }
    const T* operator->() const { return &m_d->valor; }
    T& operator*() { return exposto(); }
    T* operator->() { return &exposto(); }
    operator const T&() const { return m_d->valor; }

    // Copies the whole value: shares it, unless the other holder handed out a reference.
    void Copiar(const Compartilhado& outro)
    {
        if (outro.m_d->exposto)
            m_d = new Bloco(outro.m_d->valor);
        else
            m_d = outro.m_d;
    }
    // Changes the value through `mudar` without handing out a reference.
    template <typename Mudar>
    void Alterar(Mudar mudar) { mudar(proprio()); }
    // Writes a field (`campo` maps the value to it) only when it changes, so that a value
    // read again and again stays shared.
    template <typename Campo, typename V>
    void Definir(Campo campo, const V& valor)
    {
        if (!(campo(std::as_const(m_d)->valor) == valor))
            campo(proprio()) = valor;
    }
    template <typename Campo>
    void Atribuir(Campo campo, QStringView texto)
    {
        if (!MesmoTexto(campo(std::as_const(m_d)->valor), texto))
            campo(proprio()) = texto.toString();
    }
    bool Compartilha(const Compartilhado& outro) const { return m_d == outro.m_d; }

private:
    struct Bloco : QSharedData {
        Bloco() = default;
        explicit Bloco(const T& v) : valor(v) {}
        Bloco(const Bloco& b) : QSharedData(), valor(b.valor) {}
        T valor;
        bool exposto = false;
    };
    static const QSharedDataPointer<Bloco>& vazio()
    {
        static const QSharedDataPointer<Bloco> bloco(new Bloco);
        return bloco;
    }
    T& proprio() { return m_d->valor; } // the non-const -> detaches a shared block
    T& exposto()
    {
        T& v = proprio();
        m_d->exposto = true;
        return v;
    }
    QSharedDataPointer<Bloco> m_d;
};

class TEndereco {
public:
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString Estado() const { return m_estado; }
    void setEstado(const QString& v) { m_estado = TextoCurto("Estado", v, 2); }
    QString CEP() const { return m_cep; }
    void setCEP(const QString& v) { m_cep = TextoCurto("CEP", DigitosCEP(v), 8); }
    // The two texts as kept, for a reader that only looks at them (a remittance, slip by slip).
    QStringView CEPGuardado() const { return m_cep; }
    QStringView EstadoGuardado() const { return m_estado; }
    QString EMail;

    void Assign(const TEndereco& outro) { *this = outro; }

private:
    QString m_estado;
    QString m_cep;
};

class TBanco {
public:
    // Always three characters or empty: "1" is kept as "001", "0" and "000" as empty, "1234" as "234".
    const QString& Codigo() const { return m_codigo; }
    void setCodigo(const QString& codigo);
    // Check digit of the code; empty for an empty code.
    QString Digito() const;
    // The bank's name as its bank class gives it; raises when no class serves the code.
    QString Nome() const;

    void Assign(const TBanco& outro) { setCodigo(outro.Codigo()); }

private:
    QString m_codigo;
};

class TContaBancaria {
public:
    TBanco Banco;
    QString CodigoAgencia;
    QString DigitoAgencia;
    QString PostoAgencia;
    QString NumeroConta;
    QString DigitoConta;
    QString BancoCorrespondente;
    QString CodigoAgenciaCorrespondente;
    QString DigitoAgenciaCorrespondente;
    QString NumeroContaCorrespondente;
    QString DigitoContaCorrespondente;
    QString CIP;
    QString NomeCliente;
    QString TipoConta;
    QString UsoBanco;
    QString TipoContrato;
    QString NumeroContrato;
    QString DigitoContrato;
    int ImprimirDigitoBoleto = 0;
    int NossoNumeroRegraPadrao = 0;
    QString BoletoResponsabilidade;

    // Leaves the correspondent fields, CIP, BoletoResponsabilidade and the two flags as they were.
    void Assign(const TContaBancaria& outra);
};

class TPessoa {
public:
    TTipoInscricao TipoInscricao = tiPessoaFisica;
    QString NumeroCPFCGC;
    QString Nome;
    QString EnderecoCedente;
    QString RazaoSocial;
    // A return file gives a payer neither address nor account, and most payers have no
    // account: each is the one empty value until written.
    Compartilhado<TEndereco> Endereco;
    Compartilhado<TContaBancaria> ContaBancaria;

    void Assign(const TPessoa& outra);
};

class TCedente : public TPessoa {
public:
    QString CodigoConvenio;
    QString IdentificacaoEmpresa;
    QString CodigoEmpresaBanco;
    QString CodigoCedente;
    QString DigitoCodigoCedente;
    QString LinhaDigitavelRecibPagador;
    bool Cedente7posicoes = false;

    // Leaves IdentificacaoEmpresa and CodigoEmpresaBanco as they were.
    void Assign(const TCedente& outro);
};

// What a run of fresh copies of slips remembers (a return read, slip after slip): the persons
// already found to hold nothing that Assign leaves out, so that a person the slips share is
// compared once instead of on every copy. Holding them keeps them from changing.
struct PessoasConferidas {
    Compartilhado<TCedente> Cedente;
    Compartilhado<TPessoa> Sacado;
    Compartilhado<TPessoa> SacadoAvalista;
};

// One slip. An owner, when given, frees it.
class TTitulo : public QObject {
    Q_OBJECT
public:
    explicit TTitulo(QObject* owner = nullptr);
    // A new slip without owner, as TTitulo() followed by Assign(modelo) leaves it, its members
    // copied at once instead of set twice.
    TTitulo(const TTitulo& modelo, PessoasConferidas& conferidas);
    ~TTitulo() override;

    // A return file makes and frees its slips by the hundred thousand: they come from a pool
    // of blocks of their size instead of the general allocator.
    static void* operator new(std::size_t tamanho);
    static void operator delete(void* bloco, std::size_t tamanho) noexcept;
    static void* operator new(std::size_t, void* lugar) noexcept { return lugar; } // Qt's meta-type

    TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
    QString OcorrenciaOriginal;
    QString MotivoRejeicaoComando;
    QString LocalPagamento = QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    // Most slips of a file share one beneficiary, and most leave the guarantor empty.
    Compartilhado<TCedente> Cedente;
    Compartilhado<TPessoa> Sacado;
    Compartilhado<TPessoa> SacadoAvalista;
    QString SeuNumero;
    QString NossoNumero;
    QString NumeroDocumento;
    QString Carteira;
    TAceiteDocumento AceiteDocumento = adNao;
    TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
    TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
    TEspecieDocumento EspecieDocumento = edRecibo;
    TDateTime DataProcessamento = 0;
    TDateTime DataDocumento = 0;
    TDateTime DataVencimento = 0;
    TDateTime DataOcorrencia = 0;
    TDateTime DataCredito = 0;
    TDateTime DataAbatimento = 0;
    TDateTime DataDesconto = 0;
    TDateTime DataMoraJuros = 0;
    TDateTime DataProtesto = 0;
    TDateTime DataBaixa = 0;
    Currency ValorDocumento;
    Currency ValorDespesaCobranca;
    Currency ValorAbatimento;
    Currency ValorDesconto;
    Currency ValorMoraJuros;
    Currency ValorIOF;
    Currency ValorOutrasDespesas;
    Currency ValorOutrosCreditos;
    QStringList Instrucoes;
    TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
    Currency DescontoAbatimento;
    Currency ValorCobrado;
    QString Parcela;
    int TipoIdentificadorBoleto = 4;
    int CobrancaRegistrada = 1;
    QString DataJuliana;
    QString ChaveASBACE;
    int GeraObsevacaoPadraoVariaveis = 0;

    // A new bar code on every read; rewrites ChaveASBACE (the free field for bank 021, else empty).
    [[nodiscard]] TCobCodBar CodigoBarra();
    // Check digit of the nosso número, through the slip's bank class.
    QString CalcularDigitoNossoNumero() const;
    QString DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }
    // The sum of three numbers in the process's number format, written back in its general form.
    QString ModuloHsbc(const QString& Valor1, const QString& Valor2, const QString& Valor3) const;

    // Leaves DataJuliana and ChaveASBACE as they were.
    void Assign(const TTitulo& outro);

    // The slip's page: the fills of the four layouts, and the outputs that choose one by bank.
    void PrepararBoleto(TBoleto& layout);
    void PrepararBoleto021(TBoleto021& layout);
    void PrepararBoleto104(TBoleto104& layout);
    void PrepararBoletoSemRegistro(TBoletoSemRegistro& layout);
    // The preview, until the user closes it.
    void Visualizar();
    void Imprimir();
    // Writes the page as a PDF file in the temporary folder and returns its full name; "I"
    // also prints, "V" also previews; an origin other than "A" points the layout at a PDF
    // printer first. MensagemInstrucao receives the layout's instruction lines.
    QString GerarPDF(const QString& Operacao, const QString& OrigemGeracao, QStringList& MensagemInstrucao);
    // Black and white images of TBoleto's first page and of its compensation form.
    [[nodiscard]] QImage ImagemBoleto();
    [[nodiscard]] QImage ImagemFichaCompensacao();
};

// A list of slips that owns its items.
class TTituloList {
public:
    TTituloList() = default;
    TTituloList(const TTituloList&) = delete;
    TTituloList& operator=(const TTituloList&) = delete;

    int Count() const { return int(m_itens.size()); }
    // Appends a copy of the slip (without owner); the caller keeps the original.
    int Add(const TTitulo& titulo);
    // The list takes the slip itself.
    void Insert(int index, TTitulo* titulo);
    TTitulo* GetItem(int index) const
    {
        if (index < 0 || index >= Count()) [[unlikely]]
            checarIndice(index, Count() - 1, "GetItem");
        return m_itens[size_t(index)].get();
    }
    // Stores the slip itself and frees the one that was there.
    void SetItem(int index, TTitulo* titulo);
    TTitulo* Items(int index) const { return GetItem(index); }
    int IndexOf(const TTitulo* titulo) const;
    // Removes and frees the slip; its former index, or -1 when absent.
    int Remove(TTitulo* titulo);
    // First index from startAt whose item is of the class (exactly, or derived when not exact).
    int FindInstanceOf(const QMetaObject* classe, bool exact = true, int startAt = 0) const;
    void Clear() { m_itens.clear(); }

private:
    void checarIndice(int index, int limite, const char* operacao) const;
    std::vector<std::unique_ptr<TTitulo>> m_itens; // only slips ever come in
};

// One collection: the unit of a remittance or return file.
class TCobranca : public QObject {
    Q_OBJECT
public:
    explicit TCobranca(QObject* owner = nullptr);
    ~TCobranca() override;

    QString NomeArquivo;
    int NumeroArquivo = 0;
    TDateTime DataArquivo = 0;
    TLayoutArquivo LayoutArquivo = laCNAB400;
    TTipoMovimento TipoMovimento = tmRetorno;

    TTituloList& Titulos() { return *m_titulos; }
    const TTituloList& Titulos() const { return *m_titulos; }
    // The collection takes the list and frees it from then on.
    void setTitulos(std::unique_ptr<TTituloList> lista);

    // Written and read through the bank's file layouts.
    bool GerarRemessa();
    bool LerRetorno();

    // The collection as a plain-text report, one item a line (an item may hold line breaks).
    [[nodiscard]] QStringList GerarRelatorio() const;
    QStringList Relatorio() const { return GerarRelatorio(); }

private:
    std::unique_ptr<TTituloList> m_titulos;
};

} // namespace tarok::boleto
