#pragma once
// What the slip-page tests share: Brazilian separators, a fixed processing date, and a
// slip with every box filled.
#include "boleto/Cobranca.h"
#include "boleto/LayoutBoleto.h"
#include "boleto/Relogio.h"
#include <QLocale>
#include <gtest/gtest.h>

namespace tarok::boleto::teste {

class LayoutBoletoTeste : public ::testing::Test {
public:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        m_relogio = DefinirRelogio([] { return QDate(2026, 2, 1); });
    }
    void TearDown() override
    {
        DefinirRelogio(m_relogio);
        QLocale::setDefault(QLocale::c());
    }

    // Bank 341, agency 1234, account 67890, carteira 109, nosso número 1357: a payer's
    // receipt, a registration form and a compensation form, no delivery band.
    static void preencher(TTitulo& t, const char* banco = "341")
    {
        t.Cedente->Nome = QStringLiteral("Frigorífico Exemplo");
        t.Cedente->CodigoCedente = QStringLiteral("12345");
        // Bank 104's bar code carries the digit Caixa's rule gives the code: 5 for 012345.
        t.Cedente->DigitoCodigoCedente = qstrcmp(banco, "104") == 0 ? QStringLiteral("5") : QStringLiteral("6");
        TContaBancaria& c = *t.Cedente->ContaBancaria;
        c.Banco.setCodigo(QString::fromLatin1(banco));
        c.CodigoAgencia = QStringLiteral("1234");
        c.NumeroConta = QStringLiteral("67890");
        // Bank 341's bar code computes the account digit, 0 for this agency and account.
        c.DigitoConta = qstrcmp(banco, "341") == 0 ? QStringLiteral("0") : QStringLiteral("1");
        c.PostoAgencia = QStringLiteral("02");
        t.Carteira = carteira(banco);
        t.NossoNumero = QStringLiteral("1357");
        t.NumeroDocumento = QStringLiteral("NF-10");
        t.DataDocumento = DataDe(2026, 1, 15);
        t.DataVencimento = DataDe(2026, 2, 20);
        t.ValorDocumento = Currency::fromCentavos(123456);
        t.Sacado->Nome = QStringLiteral("José da Silva");
        t.Sacado->TipoInscricao = tiPessoaFisica;
        t.Sacado->NumeroCPFCGC = QStringLiteral("12345678909");
        TEndereco& e = *t.Sacado->Endereco;
        e.Rua = QStringLiteral("Rua A");
        e.Numero = QStringLiteral("10");
        e.Complemento = QStringLiteral("fundos");
        e.Bairro = QStringLiteral("Centro");
        e.Cidade = QStringLiteral("Goiânia");
        e.setEstado(QStringLiteral("GO"));
        e.setCEP(QStringLiteral("74000100"));
        t.ImprimeComprovanteEntrega = aNao;
        t.ImprimeFichaRegistro = tSim;
    }

    // Carteira 109 in as many positions as the bank's rules hold it: a longer one is refused.
    static QString carteira(const char* banco)
    {
        const QLatin1String b(banco);
        if (b == QLatin1String("748") || b == QLatin1String("756") || b == QLatin1String("275"))
            return QStringLiteral("9");
        for (const char* dois : {"001", "004", "021", "094", "237", "329", "347", "356", "422", "457"})
            if (b == QLatin1String(dois))
                return QStringLiteral("09");
        return QStringLiteral("109");
    }

    static QString texto(TLayoutBoleto& l, const char* nome) { return l.Componente(QString::fromLatin1(nome)).text; }

private:
    Relogio m_relogio;
};

} // namespace tarok::boleto::teste
