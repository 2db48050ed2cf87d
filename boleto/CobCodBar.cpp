#include "boleto/CobCodBar.h"
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/CobrancaErro.h"
#include "boleto/Digitos.h"
#include <QPainter>
#include <initializer_list>
#include <utility>

namespace tarok::boleto {

namespace {

const char* const kPadroes[10] = {"00110", "10001", "01001", "11000", "00101",
                                  "10100", "01100", "00011", "10010", "01010"};

bool somenteDigitos(std::string_view t)
{
    for (char c : t)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The four factor digits. Factor 1000 is 2000-07-03; after 9999 (2025-02-21) the
// interbank standard starts the cycle again at 1000, since "0000" means no due date.
void escreverFator(const TTitulo& titulo, TextoFixo<43>& codigo)
{
    if (!DataDefinida(titulo.DataVencimento)) {
        codigo << "0000";
        return;
    }
    int fator = FatorVencimento(titulo.DataVencimento);
    if (fator < 1)
        throw ErroCobranca(QStringLiteral("A data de vencimento %1 é anterior a 08/10/1997 e não pode ser "
                                          "representada no código de barras")
                               .arg(QDateDe(titulo.DataVencimento).toString(QStringLiteral("dd/MM/yyyy"))));
    if (fator > 9999)
        fator = (fator - 10000) % 9000 + 1000;
    codigo.numero(fator, 4);
}

void escreverValor(const TTitulo& titulo, TextoFixo<43>& codigo)
{
    const std::int64_t centavos = titulo.ValorDocumento.centavos();
    if (centavos < 0)
        throw ErroCobranca(QStringLiteral("O valor do documento não pode ser negativo no código de barras"));
    if (centavos > kMaiorValorCodigoBarras)
        throw ErroCobranca(QStringLiteral("O valor do documento excede 99.999.999,99 e não cabe no código de barras"));
    codigo.numero(centavos, 10);
}

} // namespace

// The 44 digits are built in place; the slip sees one text, made once.
TCobCodBar TTitulo::CodigoBarra()
{
    // Read through the shared beneficiary: reading never gives this slip a copy of its own.
    const TCedente& cedente = *std::as_const(Cedente);
    // The fields most banks read, asked of memory at once rather than one after another.
    for (const QString* campo : std::initializer_list<const QString*>{&NossoNumero, &Carteira, &cedente.CodigoCedente, &cedente.CodigoConvenio,
                                 &cedente.ContaBancaria->CodigoAgencia, &cedente.ContaBancaria->NumeroConta,
                                 &cedente.ContaBancaria->DigitoConta, &cedente.DigitoCodigoCedente})
        __builtin_prefetch(campo->constData());
    const CodigoBanco banco = CodigoBancoFixo(cedente.ContaBancaria->Banco.Codigo());
    TextoFixo<43> codigo43;
    codigo43 << banco << '9';
    escreverFator(*this, codigo43);
    escreverValor(*this, codigo43);
    CampoLivre campoLivre;
    QString campoLivreTexto; // the bank's text, when its operation gave one
    EscreverCampoLivrePorBanco(*this, banco, campoLivre, campoLivreTexto);
    if (campoLivreTexto.isNull() && banco == "021")
        campoLivreTexto = campoLivre.texto();
    if (banco == "021")
        ChaveASBACE = campoLivreTexto;
    else if (!ChaveASBACE.isEmpty()) // a slip is written only when it changes
        ChaveASBACE = QString();
    if (campoLivre.size() != 25 || !somenteDigitos(campoLivre.vista()))
        throw ErroCobranca(QStringLiteral("O campo livre do banco %1 deve ter 25 dígitos: \"%2\"")
                               .arg(banco.texto(), campoLivreTexto.isNull() ? campoLivre.texto() : campoLivreTexto));
    codigo43 << campoLivre;

    const int dv = ValorModulo11(codigo43.vista(), 9, false);
    TextoFixo<44> codigo;
    codigo << codigo43.vista().substr(0, 4) << char('0' + (dv == 0 ? 1 : dv)) << codigo43.vista().substr(4);
    return TCobCodBar(codigo.texto());
}

namespace {

// One field of the typeable line: the digits, their mod-10 digit, a full stop after the
// fifth character.
void campoLinha(QStringView digitos, int dv, char16_t*& p)
{
    const qsizetype n = digitos.size();
    const char16_t* d = digitos.utf16();
    const qsizetype antes = std::min<qsizetype>(n, 5);
    p = std::copy(d, d + antes, p);
    if (n < 5) {
        *p++ = char16_t(u'0' + dv);
        *p++ = u'.';
        return;
    }
    *p++ = u'.';
    p = std::copy(d + 5, d + n, p);
    *p++ = char16_t(u'0' + dv);
}

} // namespace

QString TCobCodBar::LinhaDigitavel() const
{
    // Positions as the 44-digit code has them; a shorter code gives shorter fields.
    const QStringView c(Codigo);
    QChar digitos1[9];
    const QStringView a = c.mid(0, 4), b = c.mid(19, 5);
    std::copy(a.begin(), a.end(), digitos1);
    std::copy(b.begin(), b.end(), digitos1 + a.size());
    const QStringView f1(digitos1, a.size() + b.size()), f2 = c.mid(24, 10), f3 = c.mid(34, 10);
    // From the last field to the first, so that a code with several non-digits names the
    // same one as ever.
    const int dv3 = ValorModulo10(f3), dv2 = ValorModulo10(f2), dv1 = ValorModulo10(f1);

    char16_t linha[64];
    char16_t* p = linha;
    campoLinha(f1, dv1, p);
    *p++ = u' ';
    campoLinha(f2, dv2, p);
    *p++ = u' ';
    campoLinha(f3, dv3, p);
    *p++ = u' ';
    for (QChar q : c.mid(4, 1))
        *p++ = q.unicode();
    *p++ = u' ';
    for (QChar q : c.mid(5, 14))
        *p++ = q.unicode();
    return QString(reinterpret_cast<const QChar*>(linha), p - linha);
}

QString TCobCodBar::CodificarBarras() const
{
    QByteArray s;
    s.reserve(Codigo.size() * 5 + 5);
    if (Codigo.size() % 2 != 0)
        s.append(kPadroes[0]);
    for (QChar c : Codigo) {
        const char16_t u = c.unicode();
        if (u < u'0' || u > u'9')
            return QStringLiteral("Erro");
        s.append(kPadroes[u - u'0']);
    }
    QString resultado = QStringLiteral("0000");
    resultado.reserve(s.size() + 7);
    for (qsizetype b = 0; b + 10 <= s.size(); b += 10)
        for (int k = 0; k < 5; ++k) {
            resultado += QLatin1Char(s[b + k]);
            resultado += QLatin1Char(s[b + 5 + k]);
        }
    resultado += QLatin1String("100");
    return resultado;
}

QImage TCobCodBar::Imagem() const
{
    const QString padrao = CodificarBarras();
    if (padrao == QLatin1String("Erro")) {
        // A zero-width image cannot hold the text; the caller sees an empty image.
        return QImage();
    }
    int largura = 0;
    for (QChar e : padrao)
        largura += e == QLatin1Char('0') ? 1 : 3;
    QImage imagem(largura, 50, QImage::Format_RGB32);
    imagem.fill(Qt::white);
    QPainter p(&imagem);
    int x = 0;
    for (qsizetype i = 0; i < padrao.size(); ++i) {
        const int w = padrao[i] == QLatin1Char('0') ? 1 : 3;
        if (i % 2 == 0)
            p.fillRect(x, 0, w, 50, Qt::black);
        x += w;
    }
    return imagem;
}

} // namespace tarok::boleto
