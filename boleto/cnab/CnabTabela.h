#pragma once
// The code tables of the layouts: model value to bank code for remittances, bank code to
// model value for returns.
#include <span>

namespace tarok::boleto::cnab {

template <typename E>
struct CodigoDe {
    E valor;
    const char* codigo;
};

// The code of a value, or nullptr when the table has none.
template <typename E>
const char* Codigo(std::span<const CodigoDe<E>> tabela, E valor)
{
    for (const auto& c : tabela)
        if (c.valor == valor)
            return c.codigo;
    return nullptr;
}

// Bank codes de to ate (inclusive) read as one value.
template <typename E>
struct Faixa {
    int de;
    int ate;
    E valor;
};

template <typename E>
E ValorDe(std::span<const Faixa<E>> tabela, long long codigo, E outro)
{
    for (const auto& f : tabela)
        if (codigo >= f.de && codigo <= f.ate)
            return f.valor;
    return outro;
}

} // namespace tarok::boleto::cnab
