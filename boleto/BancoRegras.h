#pragma once
// What the bank units share: the field forms of their rules, kept short so that each
// bank reads as its own table.
#include "boleto/BancoRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Digitos.h"

namespace tarok::boleto::regras {

inline const TContaBancaria& conta(const TTitulo& t) { return t.Cedente->ContaBancaria; }
inline const TCedente& cedente(const TTitulo& t) { return t.Cedente; }

// A field of the slip under its model name, so that a fitting that would cut one of its
// characters other than "0" can say which field of which slip. Its text is the stored one
// without the blanks around it: every take reads a number as the digit routines do, so
// "1234 " and "1234" make one bar code and one page.
struct Campo {
    const char* nome;
    QStringView texto;
    const TTitulo* titulo;
};
#define TAROK_CAMPO(nome, de) \
    inline Campo nome(const TTitulo& t) { return {#nome, Aparado(de.nome), &t}; }
TAROK_CAMPO(NossoNumero, t)
TAROK_CAMPO(Carteira, t)
TAROK_CAMPO(DataJuliana, t)
TAROK_CAMPO(Parcela, t)
TAROK_CAMPO(CodigoAgencia, conta(t))
TAROK_CAMPO(DigitoAgencia, conta(t))
TAROK_CAMPO(PostoAgencia, conta(t))
TAROK_CAMPO(NumeroConta, conta(t))
TAROK_CAMPO(DigitoConta, conta(t))
TAROK_CAMPO(CodigoAgenciaCorrespondente, conta(t))
TAROK_CAMPO(TipoConta, conta(t))
TAROK_CAMPO(UsoBanco, conta(t))
TAROK_CAMPO(TipoContrato, conta(t))
TAROK_CAMPO(NumeroContrato, conta(t))
TAROK_CAMPO(DigitoContrato, conta(t))
TAROK_CAMPO(CodigoCedente, cedente(t))
TAROK_CAMPO(DigitoCodigoCedente, cedente(t))
TAROK_CAMPO(CodigoConvenio, cedente(t))
TAROK_CAMPO(CodigoEmpresaBanco, cedente(t))
#undef TAROK_CAMPO
// The field without its leading zeros (bank 756's beneficiary code).
inline Campo semZerosEsquerda(Campo c) { return {c.nome, RemoverZerosEsquerda(c.texto), c.titulo}; }
// The first n characters of the field: a longer one keeps them only when what goes are
// leading zeros, so the text the slip prints is the number its bar code holds.
inline Campo primeiros(Campo c, int n) { return {c.nome, Primeiros(c.nome, *c.titulo, c.texto, n), c.titulo}; }
// The field without its last k characters, where something of the number must remain.
inline Campo semUltimos(Campo c, int k) { return {c.nome, SemUltimos(c.nome, *c.titulo, c.texto, k), c.titulo}; }

// Whether a typed digit (DigitoDigitado) is the one a bank's rule gives.
inline bool mesmoDigito(QStringView digitado, const Digito& calculado)
{
    return DigitoDigitado(digitado) == QLatin1StringView(calculado.data(), calculado.size());
}

// The field as stored, without the blanks around it.
inline QString guardado(const Campo& c) { return c.texto.toString(); }
// The field as stored, of any length, where a digit routine reads it whole; a character that
// is no digit is named with the field.
QStringView digitosGuardados(const Campo& c);

// Right-aligned in n positions, "0" on the left; a field of the slip refuses to lose a
// character other than "0" or a blank.
inline QString Z(const Campo& c, int n)
{
    ExigirCabe({c.texto, n, false, QLatin1Char('0'), c.nome, c.titulo});
    return FormatarTexto(c.texto.toString(), n, false, QLatin1Char('0'));
}
// A text the bank builds itself: nothing to refuse.
inline QString Z(const QString& t, int n) { return FormatarTexto(t, n, false, QLatin1Char('0')); }
// Right-aligned in n positions, blanks on the left.
inline QString B(const Campo& c, int n)
{
    ExigirCabe({c.texto, n, false, QLatin1Char(' '), c.nome, c.titulo});
    return FormatarTexto(c.texto.toString(), n, false, QLatin1Char(' '));
}
// Left-aligned in n positions, blanks appended, the first n characters kept.
inline QString E(const QString& t, int n) { return FormatarTexto(t, n, true, QLatin1Char(' ')); }
// The same field written into a fixed text: the form the free fields and digits are built in.
inline Formatado zeros(const Campo& c, int n) { return {c.texto, n, false, QLatin1Char('0'), c.nome, c.titulo}; }
inline Formatado zeros(QStringView t, int n) { return {t, n, false, QLatin1Char('0')}; }
// Left-aligned in n positions, "0" appended, the first n characters kept.
inline Formatado zerosDireita(QStringView t, int n) { return {t, n, true, QLatin1Char('0')}; }
inline Formatado zerosDireita(const Campo& c, int n)
{
    return {primeiros(c, n).texto, n, true, QLatin1Char('0'), c.nome, c.titulo};
}
inline QString aparado(const QString& t) { return t.trimmed(); }
inline bool emBranco(const QString& t) { return t.trimmed().isEmpty(); }

// The digits a bank sums, built in place.
using Digitos = TextoFixo<32>;

// r = Modulo11(texto, 7, remainder): "P" for 1, "0" for 0, else 11 - r.
Digito digitoP(std::string_view texto);
inline Digito modulo10(const Digitos& d) { return DigitoDe(ValorModulo10(d.vista())); }
inline Digito modulo11(const Digitos& d, int base) { return DigitoDe(ValorModulo11(d.vista(), base)); }
// The last two digits of the current year (bank 237 with correspondent 422).
TextoFixo<2> anoCorrente2();

// A bank's operations as the registry publishes them: the digit and the free field are
// built in place and handed out as text.
template <Digito (*F)(const TTitulo&)>
QString publicado(const TTitulo& t)
{
    return TextoDigito(F(t));
}
template <void (*F)(const TTitulo&, CampoLivre&)>
QString publicado(const TTitulo& t)
{
    CampoLivre c;
    F(t, c);
    return c.texto();
}

template <void (*campoLivre)(const TTitulo&, CampoLivre&), Digito (*digito)(const TTitulo&)>
constexpr ClasseBanco classeBanco(const char* nome, ClasseBanco::GetNomeBancoFn getNome,
                                  ClasseBanco::FormatarBoletoFn formatar, ClasseBanco::LerRetornoFn retorno,
                                  ClasseBanco::GerarRemessaFn remessa)
{
    ClasseBanco c{nome, getNome, &publicado<campoLivre>, &publicado<digito>, formatar, retorno, remessa};
    c.EscreverCampoLivre = campoLivre;
    c.CampoLivrePublicado = &publicado<campoLivre>;
    c.EscreverDigitoNossoNumero = digito;
    c.DigitoPublicado = &publicado<digito>;
    return c;
}
// UsoBanco zero-filled to 7 when it is not blank, else the text handed in.
inline QString usoBanco7(const TTitulo& t, const QString& entrada)
{
    return emBranco(conta(t).UsoBanco) ? entrada : Z(UsoBanco(t), 7);
}
// The beneficiary code's width in several banks: 7, or its stored length when greater.
inline int larguraCedente(const TTitulo& t) { return std::max<int>(7, int(CodigoCedente(t).texto.size())); }

// The common tail of most banks: espécie "DM", uso do banco trimmed.
inline void especieDMUsoAparado(const TTitulo& t, TextosBoleto& x)
{
    x.AEspecieDocumento = QStringLiteral("DM");
    x.AUsoBanco = aparado(conta(t).UsoBanco);
}

// Banks 212, 224, 246, 604, 643 and 707: agency, portfolio and nosso número under mod 10;
// free field agency, portfolio, agreement, nosso número and digit.
Digito digitoAgenciaCarteira(const TTitulo& t);
void campoLivreAgenciaCarteira(const TTitulo& t, CampoLivre& c);
// The slip texts of banks 212 and 246: five-digit agency, agency digit, portfolio.
void formatarAgenciaCarteira5(const TTitulo& t, TextosBoleto& x);
// Banks 329 and 457.
Digito digitoCarteira11(const TTitulo& t);
void campoLivreCarteira11(const TTitulo& t, CampoLivre& c);
// Banks 275 and 356.
Digito digitoReal(const TTitulo& t);

// Banks without files of their own that answer the file operations with false.
inline bool falso(TCobranca&, QStringList&) { return false; }
inline bool falsoRetorno(TCobranca&, const QStringList&) { return false; }

} // namespace tarok::boleto::regras
