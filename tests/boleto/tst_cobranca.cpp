// The slip model: defaults, the bank code, the copy rules and the slip list.
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include <QPointer>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace tarok::boleto;

namespace {

// Pins the numeric values of the enumerators. Inserting or reordering one in the middle of an enum
// shifts those after it, and this test then fails even though the code still compiles.
TEST(Modelo, Ordinais)
{
    EXPECT_EQ(int(tiOutro), 2);
    EXPECT_EQ(int(ebBancoNaoReemite), 3);
    EXPECT_EQ(int(laOutro), 2);
    EXPECT_EQ(int(tmOutro), 4);
    EXPECT_EQ(int(edDuplicataMercantil), 9);
    EXPECT_EQ(int(edDuplicataMercantialIndicacao), 10);
    EXPECT_EQ(int(edRecibo), 27);
    EXPECT_EQ(int(edWarrant), 30);
    EXPECT_EQ(int(toRemessaOutrasOcorrencias), 13);
    EXPECT_EQ(int(toRetornoRegistroConfirmado), 14);
    EXPECT_EQ(int(toRetornoLiquidado), 17);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);
}

TEST(Modelo, PadroesDeTituloECobranca)
{
    // These values come from the constructor alone. The copy tests below lean on them: they fill
    // their source with different values, so a member that was not copied shows up as a default.
    TTitulo t;
    EXPECT_EQ(t.LocalPagamento, QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"));
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.Sacado->TipoInscricao, tiPessoaFisica);
    EXPECT_EQ(t.DataVencimento, 0.0);
    EXPECT_EQ(t.ValorDocumento, Currency());
    EXPECT_TRUE(t.OcorrenciaOriginal.isEmpty());

    TCobranca c;
    EXPECT_EQ(c.LayoutArquivo, laCNAB400);
    EXPECT_EQ(c.TipoMovimento, tmRetorno);
    EXPECT_EQ(c.Titulos().Count(), 0);
}

TEST(Modelo, CodigoDoBanco)
{
    // Columns are the code as written, as stored, and its check digit. Short codes are padded with
    // zeros, longer ones keep their last three characters, and zero means no bank. The digit uses
    // weights 2, 3, 4 from the right modulo 11: 237 gives 14 + 9 + 8 = 31, remainder 9, digit 2.
    // For 104 the result is 10, written as 0.
    const std::tuple<const char*, const char*, const char*> casos[] = {
        {"1", "001", "9"}, {"000", "", ""}, {"0", "", ""}, {"", "", ""}, {"1234", "234", "8"},
        {"abc", "ABC", nullptr}, {"237", "237", "2"}, {"104", "104", "0"}, {"341", "341", "7"},
        {" 41", "041", "8"},
    };
    for (auto [escrito, guardado, digito] : casos) {
        TBanco b;
        // A code is already in place before the one under test, so the rows that expect an empty
        // code prove that the setter clears the old value rather than ignoring the new one.
        b.setCodigo(QStringLiteral("999"));
        b.setCodigo(QString::fromLatin1(escrito));
        EXPECT_EQ(b.Codigo(), QLatin1String(guardado)) << escrito;
        // A null digit marks a code with letters, for which asking for the digit would throw; that
        // is checked on its own below.
        if (digito)
            EXPECT_EQ(b.Digito(), QLatin1String(digito)) << escrito;
    }
    TBanco b;
    b.setCodigo(QStringLiteral("abc"));
    // The setter accepts letters. The conversion to a number happens when the digit is asked for,
    // so that is where the error appears.
    EXPECT_THROW((void)b.Digito(), ErroConversao);
}

// CEP and Estado are short texts of 8 and 2: the usual written CEP is its eight digits, and
// a value that does not fit is refused instead of cut.
TEST(Modelo, TextosCurtos)
{
    // Each row carries its own setter and getter as member pointers, so both fields go through the
    // same loop and the same checks.
    const struct {
        void (TEndereco::*definir)(const QString&);
        QString (TEndereco::*ler)() const;
        const char* escrito;
        // A row with a stored text expects success; a row with nullptr here must supply the
        // message of the refusal instead.
        const char* guardado; // nullptr: refused
        const char* mensagem = nullptr;
    } casos[] = {
        {&TEndereco::setCEP, &TEndereco::CEP, "01232-010", "01232010"},
        {&TEndereco::setCEP, &TEndereco::CEP, " 74000-100 ", "74000100"},
        {&TEndereco::setCEP, &TEndereco::CEP, "74000100", "74000100"},
        {&TEndereco::setCEP, &TEndereco::CEP, "1234-567", "1234-567"},
        {&TEndereco::setCEP, &TEndereco::CEP, "74000100  ", "74000100"},
        {&TEndereco::setCEP, &TEndereco::CEP, "123456789", nullptr,
         "O campo CEP não comporta o valor \"123456789\" em 8 posições"},
        {&TEndereco::setCEP, &TEndereco::CEP, "01232-0100", nullptr,
         "O campo CEP não comporta o valor \"01232-0100\" em 8 posições"},
        {&TEndereco::setCEP, &TEndereco::CEP, "0123-2010", nullptr,
         "O campo CEP não comporta o valor \"0123-2010\" em 8 posições"},
        {&TEndereco::setEstado, &TEndereco::Estado, "GO", "GO"},
        {&TEndereco::setEstado, &TEndereco::Estado, "SPX", nullptr,
         "O campo Estado não comporta o valor \"SPX\" em 2 posições"},
    };
    // Of the CEP rows, the hyphen is dropped just for five digits, hyphen, three digits. 1234-567
    // already fits in eight characters and stays as written, while 0123-2010 has nine and is
    // refused with its hyphen quoted. Outer blanks do not count towards the length.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escrito);
        // PR is stored first because it fits both fields, in 2 and in 8 positions. It is the
        // earlier value that a refused call must leave alone.
        TEndereco e;
        (e.*c.definir)(QStringLiteral("PR"));
        if (c.guardado) {
            (e.*c.definir)(QString::fromLatin1(c.escrito));
            EXPECT_EQ((e.*c.ler)(), QLatin1String(c.guardado));
            continue;
        }
        try {
            (e.*c.definir)(QString::fromLatin1(c.escrito));
            ADD_FAILURE() << "no refusal";
        } catch (const ErroTextoCurto& erro) {
            EXPECT_EQ(erro.mensagem(), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ((e.*c.ler)(), QStringLiteral("PR")); // the value before stays
    }
}

// Every member a copy moves or keeps, filled on the source with marked values.
void preencherConta(TContaBancaria& c, const QString& m)
{
    // The bank gets a real code instead of the mark, since its setter reshapes what it is given;
    // the plain texts below take the mark as it is.
    c.Banco.setCodigo(QStringLiteral("341"));
    for (QString* s : {&c.CodigoAgencia, &c.DigitoAgencia, &c.PostoAgencia, &c.NumeroConta, &c.DigitoConta,
                       &c.BancoCorrespondente, &c.CodigoAgenciaCorrespondente, &c.DigitoAgenciaCorrespondente,
                       &c.NumeroContaCorrespondente, &c.DigitoContaCorrespondente, &c.CIP, &c.NomeCliente,
                       &c.TipoConta, &c.UsoBanco, &c.TipoContrato, &c.NumeroContrato, &c.DigitoContrato,
                       &c.BoletoResponsabilidade})
        *s = m;
    // A new account has 0 in both of these, so 1 lets the check after the copy tell a copied value
    // from one that was left out.
    c.ImprimirDigitoBoleto = 1;
    c.NossoNumeroRegraPadrao = 1;
}

// The counterpart of preencherConta. Its two lists split the 18 marked texts into 11 that a copy
// moves and 7 that it leaves, so a text added to the account belongs in the filling list and in
// one of these.
void verificarConta(const TContaBancaria& c, const QString& m)
{
    EXPECT_EQ(c.Banco.Codigo(), QStringLiteral("341"));
    for (const QString* s : {&c.CodigoAgencia, &c.DigitoAgencia, &c.PostoAgencia, &c.NumeroConta, &c.DigitoConta,
                             &c.NomeCliente, &c.TipoConta, &c.UsoBanco, &c.TipoContrato, &c.NumeroContrato,
                             &c.DigitoContrato})
        EXPECT_EQ(*s, m);
    // Kept as a new slip has them.
    for (const QString* s : {&c.BancoCorrespondente, &c.CodigoAgenciaCorrespondente, &c.DigitoAgenciaCorrespondente,
                             &c.NumeroContaCorrespondente, &c.DigitoContaCorrespondente, &c.CIP,
                             &c.BoletoResponsabilidade})
        EXPECT_TRUE(s->isEmpty()) << s->toStdString();
    // The source held 1 in both, so 0 shows that the copy left these flags at the target's own
    // value.
    EXPECT_EQ(c.ImprimirDigitoBoleto, 0);
    EXPECT_EQ(c.NossoNumeroRegraPadrao, 0);
}

TEST(Modelo, AddCopiaOsMembrosDaLista)
{
    TTitulo fonte;
    // The loop needs one pointer type for the whole list. Cedente holds a TCedente, so its pointer
    // is cast to the base class, and the members all three persons have are filled in one place.
    for (TPessoa* p : {static_cast<TPessoa*>(&*fonte.Cedente), &*fonte.Sacado, &*fonte.SacadoAvalista}) {
        p->TipoInscricao = tiPessoaJuridica;
        p->NumeroCPFCGC = QStringLiteral("12345678000195");
        p->Nome = QStringLiteral("Nome");
        p->EnderecoCedente = QStringLiteral("Linha");
        p->RazaoSocial = QStringLiteral("Razão");
        p->Endereco->Rua = QStringLiteral("Rua");
        p->Endereco->setEstado(QStringLiteral("PR"));
        p->Endereco->setCEP(QStringLiteral("80000000"));
        p->Endereco->EMail = QStringLiteral("a@b");
        preencherConta(*p->ContaBancaria, QStringLiteral("x"));
    }
    fonte.Cedente->CodigoConvenio = QStringLiteral("conv");
    fonte.Cedente->CodigoCedente = QStringLiteral("ced");
    fonte.Cedente->DigitoCodigoCedente = QStringLiteral("d");
    fonte.Cedente->LinhaDigitavelRecibPagador = QStringLiteral("1");
    fonte.Cedente->Cedente7posicoes = true;
    // This text and the next are filled although the copy is expected to drop them; left empty,
    // they would make the checks at the end prove nothing.
    fonte.Cedente->IdentificacaoEmpresa = QStringLiteral("ident");
    fonte.Cedente->CodigoEmpresaBanco = QStringLiteral("emp");
    fonte.TipoOcorrencia = toRetornoLiquidado;
    fonte.OcorrenciaOriginal = QStringLiteral("06");
    fonte.NossoNumero = QStringLiteral("123");
    fonte.EspecieDocumento = edDuplicataMercantil;
    fonte.DataVencimento = DataDe(2024, 5, 6);
    fonte.DataBaixa = DataDe(2024, 6, 7);
    fonte.ValorDocumento = Currency::fromCentavos(1234);
    fonte.ValorOutrosCreditos = Currency::fromCentavos(5);
    fonte.Instrucoes = {QStringLiteral("a"), QStringLiteral("b")};
    fonte.Parcela = QStringLiteral("2");
    fonte.CobrancaRegistrada = 0;
    fonte.TipoIdentificadorBoleto = 2;
    fonte.GeraObsevacaoPadraoVariaveis = 1;
    // These two belong to the slip they were worked out for. They are filled here so that finding
    // them empty in the list's copy means they were left out.
    fonte.DataJuliana = QStringLiteral("1234");
    fonte.ChaveASBACE = QStringLiteral("chave");

    TTituloList lista;
    // Add returns the index of the new entry. The same source can be added twice, and each call
    // makes a separate slip.
    EXPECT_EQ(lista.Add(fonte), 0);
    EXPECT_EQ(lista.Add(fonte), 1);
    fonte.NossoNumero = QStringLiteral("mudou"); // the list holds a copy
    const TTitulo& c = *lista.GetItem(0);
    EXPECT_NE(&c, &fonte);
    EXPECT_EQ(c.NossoNumero, QStringLiteral("123"));
    EXPECT_EQ(c.TipoOcorrencia, toRetornoLiquidado);
    EXPECT_EQ(c.OcorrenciaOriginal, QStringLiteral("06"));
    EXPECT_EQ(c.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(c.DataVencimento, DataDe(2024, 5, 6));
    EXPECT_EQ(c.DataBaixa, DataDe(2024, 6, 7));
    EXPECT_EQ(c.ValorDocumento, Currency::fromCentavos(1234));
    EXPECT_EQ(c.ValorOutrosCreditos, Currency::fromCentavos(5));
    EXPECT_EQ(c.Instrucoes, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(c.Parcela, QStringLiteral("2"));
    EXPECT_EQ(c.CobrancaRegistrada, 0);
    EXPECT_EQ(c.TipoIdentificadorBoleto, 2);
    EXPECT_EQ(c.GeraObsevacaoPadraoVariaveis, 1);
    // The list made its entry from a new slip, so what the copy leaves out reads as empty, the
    // default, and not as the source's value.
    EXPECT_TRUE(c.DataJuliana.isEmpty());
    EXPECT_TRUE(c.ChaveASBACE.isEmpty());
    EXPECT_EQ(c.Cedente->CodigoConvenio, QStringLiteral("conv"));
    EXPECT_EQ(c.Cedente->CodigoCedente, QStringLiteral("ced"));
    EXPECT_EQ(c.Cedente->DigitoCodigoCedente, QStringLiteral("d"));
    EXPECT_EQ(c.Cedente->LinhaDigitavelRecibPagador, QStringLiteral("1"));
    EXPECT_TRUE(c.Cedente->Cedente7posicoes);
    // The beneficiary's own members follow the same split: the four texts and the flag above are
    // moved, these two stay as a new slip has them.
    EXPECT_TRUE(c.Cedente->IdentificacaoEmpresa.isEmpty());
    EXPECT_TRUE(c.Cedente->CodigoEmpresaBanco.isEmpty());
    // The same checks run on all three persons, so a copy rule that held for the payer but not for
    // the guarantor would fail here.
    for (const TPessoa* p : {static_cast<const TPessoa*>(&*c.Cedente), &*c.Sacado, &*c.SacadoAvalista}) {
        EXPECT_EQ(p->TipoInscricao, tiPessoaJuridica);
        EXPECT_EQ(p->NumeroCPFCGC, QStringLiteral("12345678000195"));
        EXPECT_EQ(p->RazaoSocial, QStringLiteral("Razão"));
        EXPECT_EQ(p->EnderecoCedente, QStringLiteral("Linha"));
        EXPECT_EQ(p->Endereco->Estado(), QStringLiteral("PR"));
        EXPECT_EQ(p->Endereco->CEP(), QStringLiteral("80000000"));
        EXPECT_EQ(p->Endereco->EMail, QStringLiteral("a@b"));
        verificarConta(p->ContaBancaria, QStringLiteral("x"));
    }
}

// Slips share their persons until one of them writes; a write never reaches another slip.
TEST(Modelo, PessoasCompartilhadasAteUmaMudanca)
{
    TTitulo vazio;
    // Reading through a const slip picks the const access of the person holder. The plain access
    // hands out a writable reference, which would give the slip a person of its own and defeat the
    // sharing under test.
    EXPECT_TRUE(std::as_const(vazio).SacadoAvalista->Nome.isEmpty());
    EXPECT_TRUE(std::as_const(vazio).SacadoAvalista->Endereco->CEP().isEmpty());

    TTitulo fonte;
    // Alterar confines the write to the callback, so no writable reference outlives it and the
    // person can still be shared by the copy that follows.
    fonte.Sacado.Alterar([](TPessoa& p) { p.Nome = QStringLiteral("Jose da Silva"); });
    TTitulo copia;
    copia.Assign(fonte);
    EXPECT_EQ(std::as_const(copia).Sacado->Nome, u"Jose da Silva");

    // This write goes through the plain access, so the copy must part from the shared person
    // before the name changes; otherwise both slips would become Maria Souza.
    copia.Sacado->Nome = QStringLiteral("Maria Souza");
    EXPECT_EQ(std::as_const(fonte).Sacado->Nome, u"Jose da Silva");
    EXPECT_EQ(std::as_const(copia).Sacado->Nome, u"Maria Souza");

    // A reference kept for writing still reaches only its own slip after a copy.
    TPessoa& sacado = *fonte.Sacado;
    // The reference was taken before this copy, and the slip cannot know when it will be written
    // through. The copy therefore needs a person of its own at this moment, not at the next write.
    TTitulo outra;
    outra.Assign(fonte);
    sacado.Nome = QStringLiteral("Ana Lima");
    EXPECT_EQ(std::as_const(outra).Sacado->Nome, u"Jose da Silva");
    EXPECT_EQ(std::as_const(fonte).Sacado->Nome, u"Ana Lima");
}

TEST(Modelo, EnderecoEContaDoSacadoCompartilhadosAteUmaMudanca)
{
    // Payers without an address or account read back empty ones; a write reaches only its
    // own payer, through the slip, through the person or through a kept reference.
    TTitulo fonte;
    // Reading an account that was never set must yield an empty one rather than fail, and being a
    // const read it must not create one for this payer.
    EXPECT_TRUE(std::as_const(fonte).Sacado->ContaBancaria->NumeroConta.isEmpty());
    fonte.Sacado.Alterar([](TPessoa& p) { p.Nome = QStringLiteral("Jose da Silva"); });
    TTitulo copia;
    copia.Assign(fonte);
    // Sharing works on two levels here: the payer is shared between slips, and the account and
    // address within the payer. A write this deep has to separate both levels, or the number would
    // turn up in the source slip as well.
    copia.Sacado->ContaBancaria->NumeroConta = QStringLiteral("12345");
    copia.Sacado->Endereco->setCEP(QStringLiteral("80010000"));
    EXPECT_TRUE(std::as_const(fonte).Sacado->Endereco->CEP().isEmpty());
    EXPECT_EQ(std::as_const(copia).Sacado->Endereco->CEP(), u"80010000");
    EXPECT_TRUE(std::as_const(fonte).Sacado->ContaBancaria->NumeroConta.isEmpty());
    EXPECT_EQ(std::as_const(copia).Sacado->ContaBancaria->NumeroConta, u"12345");
    const TTitulo novo;
    EXPECT_TRUE(novo.Sacado->ContaBancaria->NumeroConta.isEmpty());

    // This reference points two levels down, into the account inside the payer. It is taken before
    // both copies below, so each of them must notice it and take its own account.
    TContaBancaria& conta = *fonte.Sacado->ContaBancaria;
    TPessoa pessoa = *std::as_const(fonte).Sacado; // a whole person copied, as a block is
    TTitulo outra;
    outra.Assign(fonte);
    // Written after both copies, through the old reference. The source slip must see the new
    // agency, and neither the copied person nor the copied slip may.
    conta.CodigoAgencia = QStringLiteral("0057");
    EXPECT_TRUE(pessoa.ContaBancaria->CodigoAgencia.isEmpty());
    EXPECT_TRUE(std::as_const(outra).Sacado->ContaBancaria->CodigoAgencia.isEmpty());
    EXPECT_EQ(std::as_const(fonte).Sacado->ContaBancaria->CodigoAgencia, u"0057");

    // What an account's copy leaves as it was keeps the target's own value.
    TTitulo comCip;
    // The target has a value of its own here before Assign runs. Sharing the source's account
    // outright would wipe it, so the copy must merge: CIP stays 777 while CodigoAgencia becomes
    // 0057.
    comCip.Sacado->ContaBancaria->CIP = QStringLiteral("777");
    comCip.Assign(fonte);
    EXPECT_EQ(std::as_const(comCip).Sacado->ContaBancaria->CIP, u"777");
    EXPECT_EQ(std::as_const(comCip).Sacado->ContaBancaria->CodigoAgencia, u"0057");
}

// Every member of two persons alike, those a copy keeps included.
void esperarMesmaPessoa(const TPessoa& a, const TPessoa& b)
{
    EXPECT_EQ(a.TipoInscricao, b.TipoInscricao);
    // Going through member pointers compares the same member on both sides and keeps each list in
    // one place. A member added to the class is not compared until it is listed here.
    for (auto m : {&TPessoa::NumeroCPFCGC, &TPessoa::Nome, &TPessoa::EnderecoCedente, &TPessoa::RazaoSocial})
        EXPECT_EQ(a.*m, b.*m);
    for (auto m : {&TEndereco::Rua, &TEndereco::Numero, &TEndereco::Complemento, &TEndereco::Bairro,
                   &TEndereco::Cidade, &TEndereco::EMail})
        EXPECT_EQ((*a.Endereco).*m, (*b.Endereco).*m);
    EXPECT_EQ(a.Endereco->Estado(), b.Endereco->Estado());
    EXPECT_EQ(a.Endereco->CEP(), b.Endereco->CEP());
    // The arguments are const, so the holders convert to const references and the comparison
    // separates nothing that the two persons share.
    const TContaBancaria& x = a.ContaBancaria;
    const TContaBancaria& y = b.ContaBancaria;
    EXPECT_EQ(x.Banco.Codigo(), y.Banco.Codigo());
    // All 18 texts are listed, including the seven that Assign leaves alone, because two ways of
    // copying must also agree on what they leave out.
    for (auto m : {&TContaBancaria::CodigoAgencia, &TContaBancaria::DigitoAgencia, &TContaBancaria::PostoAgencia,
                   &TContaBancaria::NumeroConta, &TContaBancaria::DigitoConta, &TContaBancaria::BancoCorrespondente,
                   &TContaBancaria::CodigoAgenciaCorrespondente, &TContaBancaria::DigitoAgenciaCorrespondente,
                   &TContaBancaria::NumeroContaCorrespondente, &TContaBancaria::DigitoContaCorrespondente,
                   &TContaBancaria::CIP, &TContaBancaria::NomeCliente, &TContaBancaria::TipoConta,
                   &TContaBancaria::UsoBanco, &TContaBancaria::TipoContrato, &TContaBancaria::NumeroContrato,
                   &TContaBancaria::DigitoContrato, &TContaBancaria::BoletoResponsabilidade})
        EXPECT_EQ(x.*m, y.*m);
    EXPECT_EQ(x.ImprimirDigitoBoleto, y.ImprimirDigitoBoleto);
    EXPECT_EQ(x.NossoNumeroRegraPadrao, y.NossoNumeroRegraPadrao);
}

// Compares every level: the persons through esperarMesmaPessoa, then the beneficiary's extra
// members, then the slip's own. It reads through const slips and so does not disturb the sharing
// that the callers check afterwards.
void esperarMesmoTitulo(const TTitulo& a, const TTitulo& b)
{
    esperarMesmaPessoa(*a.Cedente, *b.Cedente);
    for (auto m : {&TCedente::CodigoConvenio, &TCedente::IdentificacaoEmpresa, &TCedente::CodigoEmpresaBanco,
                   &TCedente::CodigoCedente, &TCedente::DigitoCodigoCedente, &TCedente::LinhaDigitavelRecibPagador})
        EXPECT_EQ((*a.Cedente).*m, (*b.Cedente).*m);
    EXPECT_EQ(a.Cedente->Cedente7posicoes, b.Cedente->Cedente7posicoes);
    esperarMesmaPessoa(*a.Sacado, *b.Sacado);
    esperarMesmaPessoa(*a.SacadoAvalista, *b.SacadoAvalista);
    EXPECT_EQ(a.TipoOcorrencia, b.TipoOcorrencia);
    // DataJuliana and ChaveASBACE are in the list although copies leave them empty; if one way of
    // copying moved them and the other did not, it would show here.
    for (auto m : {&TTitulo::OcorrenciaOriginal, &TTitulo::MotivoRejeicaoComando, &TTitulo::LocalPagamento,
                   &TTitulo::SeuNumero, &TTitulo::NossoNumero, &TTitulo::NumeroDocumento, &TTitulo::Carteira,
                   &TTitulo::Parcela, &TTitulo::DataJuliana, &TTitulo::ChaveASBACE})
        EXPECT_EQ(a.*m, b.*m);
    EXPECT_EQ(a.AceiteDocumento, b.AceiteDocumento);
    EXPECT_EQ(a.ImprimeComprovanteEntrega, b.ImprimeComprovanteEntrega);
    EXPECT_EQ(a.ImprimeFichaRegistro, b.ImprimeFichaRegistro);
    EXPECT_EQ(a.EspecieDocumento, b.EspecieDocumento);
    for (auto m : {&TTitulo::DataProcessamento, &TTitulo::DataDocumento, &TTitulo::DataVencimento,
                   &TTitulo::DataOcorrencia, &TTitulo::DataCredito, &TTitulo::DataAbatimento, &TTitulo::DataDesconto,
                   &TTitulo::DataMoraJuros, &TTitulo::DataProtesto, &TTitulo::DataBaixa})
        EXPECT_EQ(a.*m, b.*m);
    for (auto m : {&TTitulo::ValorDocumento, &TTitulo::ValorDespesaCobranca, &TTitulo::ValorAbatimento,
                   &TTitulo::ValorDesconto, &TTitulo::ValorMoraJuros, &TTitulo::ValorIOF,
                   &TTitulo::ValorOutrasDespesas, &TTitulo::ValorOutrosCreditos, &TTitulo::DescontoAbatimento,
                   &TTitulo::ValorCobrado})
        EXPECT_EQ(a.*m, b.*m);
    EXPECT_EQ(a.Instrucoes, b.Instrucoes);
    EXPECT_EQ(a.EmissaoBoleto, b.EmissaoBoleto);
    EXPECT_EQ(a.TipoIdentificadorBoleto, b.TipoIdentificadorBoleto);
    EXPECT_EQ(a.CobrancaRegistrada, b.CobrancaRegistrada);
    EXPECT_EQ(a.GeraObsevacaoPadraoVariaveis, b.GeraObsevacaoPadraoVariaveis);
}

// The copy a return read makes of the slip before (a new slip built from it at once, with
// what it remembers of the persons it checked) is the new slip that Assign leaves.
TEST(Modelo, CopiaDeLeituraIgualAoAssign)
{
    TTitulo fonte;
    // The three persons are written through Alterar so that none has a reference handed out.
    // Whether each can be shared then depends just on what it contains.
    fonte.Cedente.Alterar([](TCedente& p) {
        p.Nome = QStringLiteral("Frigorífico");
        p.CodigoCedente = QStringLiteral("123");
        p.ContaBancaria->Banco.setCodigo(QStringLiteral("341"));
        p.ContaBancaria->NumeroConta = QStringLiteral("56789");
        p.Cedente7posicoes = true;
    });
    fonte.Sacado.Alterar([](TPessoa& p) { p.Nome = QStringLiteral("Jose"); });
    // What Assign leaves on a person: the guarantor cannot be shared as it stands.
    fonte.SacadoAvalista.Alterar([](TPessoa& p) {
        p.Nome = QStringLiteral("Avalista");
        // CIP is one of the members that Assign leaves out. Sharing this person whole would carry
        // it into the copy, so the guarantor has to be rebuilt without it.
        p.ContaBancaria->CIP = QStringLiteral("cip");
    });
    fonte.TipoOcorrencia = toRetornoLiquidado;
    fonte.OcorrenciaOriginal = QStringLiteral("06");
    fonte.MotivoRejeicaoComando = QStringLiteral("m");
    fonte.LocalPagamento = QStringLiteral("local");
    fonte.SeuNumero = QStringLiteral("PED-1");
    fonte.NossoNumero = QStringLiteral("00000001");
    fonte.NumeroDocumento = QStringLiteral("NF1");
    fonte.Carteira = QStringLiteral("109");
    fonte.AceiteDocumento = adSim;
    fonte.ImprimeComprovanteEntrega = aSim;
    fonte.ImprimeFichaRegistro = tSim;
    fonte.EspecieDocumento = edDuplicataMercantil;
    // The date is advanced before each assignment, so the ten members hold ten different days, 2
    // to 11 January 2026. Two members swapped by the copy would then be found.
    TDateTime dia = DataDe(2026, 1, 1);
    for (auto m : {&TTitulo::DataProcessamento, &TTitulo::DataDocumento, &TTitulo::DataVencimento,
                   &TTitulo::DataOcorrencia, &TTitulo::DataCredito, &TTitulo::DataAbatimento, &TTitulo::DataDesconto,
                   &TTitulo::DataMoraJuros, &TTitulo::DataProtesto, &TTitulo::DataBaixa})
        fonte.*m = ++dia;
    // Same idea for the amounts: they run from 1.01 to 1.10, with no two alike.
    std::int64_t centavos = 100;
    for (auto m : {&TTitulo::ValorDocumento, &TTitulo::ValorDespesaCobranca, &TTitulo::ValorAbatimento,
                   &TTitulo::ValorDesconto, &TTitulo::ValorMoraJuros, &TTitulo::ValorIOF,
                   &TTitulo::ValorOutrasDespesas, &TTitulo::ValorOutrosCreditos, &TTitulo::DescontoAbatimento,
                   &TTitulo::ValorCobrado})
        fonte.*m = Currency::fromCentavos(++centavos);
    fonte.Instrucoes = {QStringLiteral("a"), QStringLiteral("b")};
    fonte.EmissaoBoleto = ebBancoEmite;
    fonte.Parcela = QStringLiteral("2");
    fonte.TipoIdentificadorBoleto = 2;
    fonte.CobrancaRegistrada = 0;
    fonte.DataJuliana = QStringLiteral("1234");
    fonte.ChaveASBACE = QStringLiteral("chave");
    fonte.GeraObsevacaoPadraoVariaveis = 1;

    // The slip that Assign leaves serves as the yardstick for the copying constructor, so the
    // expected values need not be written out a second time.
    TTitulo porAssign;
    porAssign.Assign(fonte);
    // Kept outside the loop on purpose: the first turn fills it and the second uses what it
    // remembers, and both must give the same slip.
    PessoasConferidas conferidas;
    for (int vez = 0; vez < 2; ++vez) { // the second time with the persons remembered
        SCOPED_TRACE(vez);
        const TTitulo copia(fonte, conferidas);
        esperarMesmoTitulo(copia, porAssign);
        EXPECT_TRUE(copia.DataJuliana.isEmpty());
        EXPECT_TRUE(copia.ChaveASBACE.isEmpty());
        // The copy belongs to whoever built it; it does not inherit a QObject parent that would
        // delete it.
        EXPECT_EQ(copia.parent(), nullptr);
        // Beneficiary and payer hold nothing that Assign would drop, so the copy can point to the
        // very same persons. The guarantor has a CIP and needs a person of its own.
        EXPECT_TRUE(copia.Cedente.Compartilha(fonte.Cedente));
        EXPECT_TRUE(copia.Sacado.Compartilha(fonte.Sacado));
        EXPECT_FALSE(copia.SacadoAvalista.Compartilha(fonte.SacadoAvalista));
        EXPECT_TRUE(copia.SacadoAvalista->ContaBancaria->CIP.isEmpty());
    }

    // A person whose reference was handed out is never shared, and what is written through
    // the reference afterwards (a member Assign leaves included) reaches no copy.
    TPessoa& sacado = *fonte.Sacado;
    // From here on the payer has a writable reference outside the slip. What was remembered about
    // this payer in the loop above must no longer lead to sharing.
    sacado.Nome = QStringLiteral("Ana");
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        TTitulo esperado;
        // Rebuilt on each turn because the source changes in between: on the second turn its payer
        // has a CIP, which both ways of copying must leave out.
        esperado.Assign(fonte);
        const TTitulo copia(fonte, conferidas);
        esperarMesmoTitulo(copia, esperado);
        EXPECT_FALSE(copia.Sacado.Compartilha(fonte.Sacado));
        EXPECT_EQ(copia.Sacado->Nome, u"Ana");
        // Both writes come after the copy and go through the old reference. If the copy still
        // pointed to this payer or its account, the next two checks would see them.
        sacado.ContaBancaria->CIP = QStringLiteral("cip");
        sacado.Nome = QStringLiteral("Outra");
        EXPECT_EQ(copia.Sacado->Nome, u"Ana");
        EXPECT_TRUE(copia.Sacado->ContaBancaria->CIP.isEmpty());
        // Restores the name that the next turn expects. CIP is left set, so that turn also covers
        // a payer who is both referenced from outside and holding something Assign drops.
        sacado.Nome = QStringLiteral("Ana");
    }
}

// Slips copied one from the other as a return reads them, each payer changed in one field
// after its copy: each slip keeps its own payer, whatever the payer's account, and the persons
// remembered between copies never carry a change to another slip.
TEST(Modelo, PagadoresDeTitulosCopiadosEmSequencia)
{
    TTitulo base;
    PessoasConferidas conferidas;
    // The slips are held by pointer, so their addresses stay the same while the vector grows and
    // anterior remains valid.
    std::vector<std::unique_ptr<TTitulo>> titulos;
    // The chain starts from an empty slip; after that each slip is copied from the one just before
    // it, not from the base.
    const TTitulo* anterior = &base;
    const auto nome = [](int i) { return QStringLiteral("CLIENTE %1").arg(i); };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // One set of remembered persons serves all six copies, although each payer is replaced
        // after its copy. A stale entry would bring an earlier payer's name into a later slip.
        auto t = std::make_unique<TTitulo>(*anterior, conferidas);
        // The one after the payer with what Assign leaves out holds a copy without it.
        EXPECT_EQ(t->Sacado.Compartilha(anterior->Sacado), i != 5);
        // Atribuir takes a function that picks the field and the value for it. The slip has just
        // shared its payer with the one before, so this must separate them before writing.
        t->Sacado.Atribuir([](auto& p) -> auto& { return p.Nome; }, nome(i));
        // Slips 3, 4 and 5 receive this number through the chain of copies, while 0 and 1 were
        // made earlier and must stay without it.
        if (i == 2) // an account of its own that the copies share: Assign leaves none of it out
            t->Sacado.Alterar([](TPessoa& p) { p.ContaBancaria->NumeroConta = QStringLiteral("56789"); });
        // Set after slip 4 was copied, so it matters for the next turn: slip 5 cannot share this
        // payer, which is the one exception to the sharing check above.
        if (i == 4) // what Assign leaves out: the next copy gets an account without it
            t->Sacado.Alterar([](TPessoa& p) { p.ContaBancaria->CIP = QStringLiteral("cip"); });
        // The name was changed in this turn, so payer and predecessor must have parted, even on
        // turns where they shared right after the copy.
        EXPECT_FALSE(t->Sacado.Compartilha(anterior->Sacado));
        anterior = titulos.emplace_back(std::move(t)).get();
    }
    // All six slips descend from the base, so its empty name shows that no write travelled back up
    // the chain.
    EXPECT_TRUE(base.Sacado->Nome.isEmpty());
    // Checked after the whole chain is built, since a late write could still spoil an early slip.
    // The number appears from slip 2 on and CIP in slip 4 alone.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const TPessoa& p = *std::as_const(*titulos[size_t(i)]).Sacado;
        EXPECT_EQ(p.Nome, nome(i));
        EXPECT_EQ(p.ContaBancaria->NumeroConta, i >= 2 ? u"56789" : u"");
        EXPECT_EQ(p.ContaBancaria->CIP, i == 4 ? u"cip" : u"");
    }
    // The last copy in the loop met a payer it could not share. Slip 3's payer has no CIP, so
    // going back to it must still end in sharing, whatever was remembered in between.
    const TTitulo aposOutro(*titulos[3], conferidas);
    EXPECT_TRUE(aposOutro.Sacado.Compartilha(titulos[3]->Sacado));
}

TEST(Modelo, ListaDonaDosTitulos)
{
    TTituloList lista;
    auto* a = new TTitulo;
    auto* b = new TTitulo;
    // A QPointer turns null when its object is destroyed, which lets the test see a deletion
    // without touching freed memory.
    QPointer<TTitulo> pa(a), pb(b);
    // Insert takes over the raw pointer itself, unlike Add, which stores a copy. Both go in at
    // position 0, so the second pushes the first to index 1.
    lista.Insert(0, a);
    lista.Insert(0, b);
    EXPECT_EQ(lista.IndexOf(a), 1);
    EXPECT_EQ(lista.IndexOf(b), 0);
    EXPECT_EQ(lista.Items(1), a);

    TTitulo fora;
    // Removing a slip that is not in the list returns -1 and must not delete it; this one lives on
    // the stack, so deleting it would be fatal.
    EXPECT_EQ(lista.Remove(&fora), -1);
    EXPECT_EQ(lista.Count(), 2);

    auto* c = new TTitulo;
    lista.SetItem(0, c); // frees b
    EXPECT_TRUE(pb.isNull());
    EXPECT_EQ(lista.GetItem(0), c);

    // Remove returns the index the slip had and deletes it, so the raw pointer must not be used
    // after this line.
    EXPECT_EQ(lista.Remove(a), 1);
    EXPECT_TRUE(pa.isNull());
    EXPECT_EQ(lista.Count(), 1);

    // One slip is left, so index 1 is the first one past the end. Both sides of the range raise
    // ErroLista instead of returning null.
    EXPECT_THROW(lista.GetItem(1), ErroLista);
    EXPECT_THROW(lista.GetItem(-1), ErroLista);
    // A refused slip stays the caller's.
    auto recusado = std::make_unique<TTitulo>();
    // The unique_ptr still owns the slip. Had the list taken it before checking the index, or
    // deleted it on failure, it would be freed twice at the end of the test.
    EXPECT_THROW(lista.SetItem(1, recusado.get()), ErroLista);
    EXPECT_THROW(lista.Insert(3, recusado.get()), ErroLista);
    EXPECT_EQ(lista.Count(), 1);
}

TEST(Modelo, DonoLiberaOTitulo)
{
    QPointer<TTitulo> t;
    {
        TCobranca dono;
        // No code here deletes the slip. Its parent is the TCobranca on the stack, and QObject
        // ownership frees it when the inner block ends.
        t = new TTitulo(&dono);
        EXPECT_FALSE(t.isNull());
    }
    EXPECT_TRUE(t.isNull());
}

TEST(Modelo, FindInstanceOf)
{
    TTituloList lista;
    lista.Add(TTitulo());
    lista.Add(TTitulo());
    // The flag asks for an exact class match, and the last argument is the first index to look at,
    // itself included. Index 2 is past both slips and gives -1 rather than an error.
    EXPECT_EQ(lista.FindInstanceOf(&TTitulo::staticMetaObject, true, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf(&TTitulo::staticMetaObject, true, 1), 1);
    EXPECT_EQ(lista.FindInstanceOf(&TTitulo::staticMetaObject, true, 2), -1);
    // The slips are QObjects by inheritance alone, so QObject is not found with an exact match but
    // is found at index 0 without one. An unrelated class is not found either way.
    EXPECT_EQ(lista.FindInstanceOf(&QObject::staticMetaObject, true, 0), -1);
    EXPECT_EQ(lista.FindInstanceOf(&QObject::staticMetaObject, false, 0), 0);
    EXPECT_EQ(lista.FindInstanceOf(&TCobranca::staticMetaObject, false, 0), -1);
}

TEST(Modelo, CobrancaTrocaALista)
{
    TCobranca c;
    auto nova = std::make_unique<TTituloList>();
    nova->Add(TTitulo());
    // The address is noted before the move empties the pointer, so the test can tell that the
    // collection took over this very list and did not copy its contents.
    TTituloList* p = nova.get();
    c.setTitulos(std::move(nova));
    EXPECT_EQ(&c.Titulos(), p);
    EXPECT_EQ(c.Titulos().Count(), 1);
}

TEST(Modelo, ModuloHsbc)
{
    // The default locale belongs to the whole process, so the test sets it explicitly instead of
    // relying on the machine or on tests that ran before.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    TTitulo t;
    // The result is a plain sum of the three texts: 1.5 + 2 + 0.25 = 3.75, read and written with a
    // decimal comma.
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("0,25")), QStringLiteral("3,75"));
    EXPECT_THROW((void)t.ModuloHsbc(QStringLiteral("x"), QStringLiteral("2"), QStringLiteral("0")), ErroConversao);
    // A machine that chose no locale reads and writes the sum as a Brazilian one does.
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(t.ModuloHsbc(QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("0,25")), QStringLiteral("3,75"));
}

} // namespace

// Texts are compared in words of several characters: a text of every length is alike a copy of
// itself and unlike the copy with any one character changed, or one character shorter.
TEST(Modelo, TextosComparadosEmTodosOsTamanhos)
{
    // The lengths 0 to 20 cover texts shorter than one word, exact multiples of a word, and every
    // leftover between them, where a comparison by words is easiest to get wrong.
    for (int n = 0; n <= 20; ++n) {
        const QString texto = QStringLiteral("ABCDEFGHIJKLMNOPQRST").left(n);
        // Built from the raw characters so that the copy has its own buffer. A plain QString copy
        // would share the data, and equal addresses could hide a fault in comparing the contents.
        const QString copia(texto.constData(), texto.size());
        EXPECT_TRUE(MesmoTexto(texto, copia)) << n;
        // An empty text has no shorter version, so length 0 is skipped. For the others all
        // remaining characters agree, and the length alone must decide.
        if (n > 0)
            EXPECT_FALSE(MesmoTexto(texto, QStringView(copia).first(n - 1))) << n;
        // Each position is changed in turn, so a difference must be noticed in the first word, in
        // the last and in any leftover characters.
        for (int i = 0; i < n; ++i) {
            QString outro = copia;
            // A lower-case z does not occur in the text, so the replacement is a real change at
            // every position. Writing it detaches outro and leaves copia whole for the next turn.
            outro[i] = QLatin1Char('z');
            EXPECT_FALSE(MesmoTexto(texto, outro)) << n << " at " << i;
        }
    }
}
