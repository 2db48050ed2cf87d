#pragma once
#include <QString>
#include <stdexcept>

namespace tarok::boleto {

// The component's general error: a Portuguese message, often naming the bank.
class ErroCobranca : public std::runtime_error {
public:
    explicit ErroCobranca(const QString& mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    QString mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// A character that is not a decimal digit where a digit routine needs one.
class ErroConversao : public ErroCobranca {
public:
    using ErroCobranca::ErroCobranca;
};

// A value longer than the short text of the model that holds it: refused, never cut. It
// carries the field, the value and the width, for a reader that knows the slip to name it.
class ErroTextoCurto : public ErroCobranca {
public:
    ErroTextoCurto(const QString& campo, const QString& valor, int largura)
        : ErroCobranca(QStringLiteral("O campo %1 não comporta o valor \"%2\" em %3 posições").arg(campo, valor).arg(largura)),
          m_campo(campo), m_valor(valor), m_largura(largura) {}
    QString campo() const { return m_campo; }
    QString valor() const { return m_valor; }
    int largura() const { return m_largura; }

private:
    QString m_campo;
    QString m_valor;
    int m_largura;
};

// An index outside a slip list, or an item there that is not a slip.
class ErroLista : public ErroCobranca {
public:
    using ErroCobranca::ErroCobranca;
};

} // namespace tarok::boleto
