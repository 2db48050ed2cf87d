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

// An index outside a slip list, or an item there that is not a slip.
class ErroLista : public ErroCobranca {
public:
    using ErroCobranca::ErroCobranca;
};

} // namespace tarok::boleto
