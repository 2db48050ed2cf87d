// The pool the slips are allocated from: blocks that never overlap, whatever the order they
// are freed in, and chunks handed back when their blocks are all free.
#include "boleto/BlocosIguais.h"
#include "boleto/Cobranca.h"
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>
#include <gtest/gtest.h>

using namespace tarok::boleto;

namespace {

// Each live block is filled with a byte of its own; a block that shared memory with another
// would find its bytes changed.
struct Vivos {
    explicit Vivos(std::size_t t) : tamanho(t) {}
    std::size_t tamanho;
    std::unordered_map<void*, unsigned char> marcas;
    unsigned char proxima = 1;

    void guardar(void* b)
    {
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(b) % alignof(std::max_align_t), 0u);
        ASSERT_TRUE(marcas.emplace(b, proxima).second) << "a live block handed out twice";
        std::memset(b, proxima, tamanho);
        proxima = proxima == 255 ? 1 : proxima + 1;
    }
    void conferir(void* b) const
    {
        const auto* bytes = static_cast<const unsigned char*>(b);
        const unsigned char m = marcas.at(b);
        ASSERT_TRUE(std::all_of(bytes, bytes + tamanho, [m](unsigned char c) { return c == m; }));
    }
};

TEST(BlocosIguais, BlocosNaoSeSobrepoemEmQualquerOrdemDeLiberacao)
{
    // Sizes around the alignment and one near the chunk's capacity.
    for (std::size_t tamanho : {std::size_t(1), std::size_t(16), std::size_t(17), std::size_t(520), std::size_t(30000)}) {
        BlocosIguais blocos(tamanho);
        Vivos vivos(tamanho);
        std::vector<void*> lista;
        std::mt19937 sorte{unsigned(tamanho)};
        for (int passo = 0; passo < 20000; ++passo) {
            if (lista.empty() || sorte() % 3 != 0) {
                void* b = blocos.Alocar();
                vivos.guardar(b);
                lista.push_back(b);
            } else {
                const std::size_t i = sorte() % lista.size();
                vivos.conferir(lista[i]);
                blocos.Liberar(lista[i]);
                vivos.marcas.erase(lista[i]);
                lista[i] = lista.back();
                lista.pop_back();
            }
            if (HasFatalFailure())
                return;
        }
        for (void* b : lista) {
            vivos.conferir(b);
            blocos.Liberar(b);
        }
    }
}

TEST(BlocosIguais, PedacosVaziosDevolvidos)
{
    BlocosIguais blocos(100);
    // Thirty chunks' worth, freed from the first block and from the last: all that stays
    // with the pool is the one empty chunk it keeps.
    for (bool doFim : {false, true}) {
        std::vector<void*> lista;
        for (int i = 0; i < 30 * 64 * 1024 / 100; ++i)
            lista.push_back(blocos.Alocar());
        EXPECT_GE(blocos.Pedacos(), 30u);
        if (doFim)
            std::reverse(lista.begin(), lista.end());
        for (void* b : lista)
            blocos.Liberar(b);
        EXPECT_EQ(blocos.Pedacos(), 1u);
    }
    // A block freed alone is the next one handed out.
    void* a = blocos.Alocar();
    void* b = blocos.Alocar();
    blocos.Liberar(a);
    EXPECT_EQ(blocos.Alocar(), a);
    blocos.Liberar(a);
    blocos.Liberar(b);
}

// Slips may be made and freed on more than one thread: blocks handed out at the same time
// never overlap, and every chunk comes back.
TEST(BlocosIguais, BlocosDeVariasThreads)
{
    constexpr std::size_t kTamanho = 520;
    BlocosIguais blocos(kTamanho);
    auto trabalho = [&blocos](unsigned semente, bool* certo) {
        std::mt19937 sorte{semente};
        std::vector<std::pair<void*, unsigned char>> lista;
        for (int passo = 0; passo < 50000; ++passo) {
            if (lista.empty() || sorte() % 3 != 0) {
                void* b = blocos.Alocar();
                const auto marca = static_cast<unsigned char>(1 + sorte() % 255);
                std::memset(b, marca, kTamanho);
                lista.emplace_back(b, marca);
            } else {
                const std::size_t i = sorte() % lista.size();
                const auto* bytes = static_cast<const unsigned char*>(lista[i].first);
                if (!std::all_of(bytes, bytes + kTamanho, [&](unsigned char c) { return c == lista[i].second; }))
                    *certo = false;
                blocos.Liberar(lista[i].first);
                lista[i] = lista.back();
                lista.pop_back();
            }
        }
        for (const auto& [b, marca] : lista) {
            const auto* bytes = static_cast<const unsigned char*>(b);
            if (!std::all_of(bytes, bytes + kTamanho, [m = marca](unsigned char c) { return c == m; }))
                *certo = false;
            blocos.Liberar(b);
        }
    };
    bool certos[4] = {true, true, true, true};
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < 4; ++i)
        threads.emplace_back(trabalho, i + 1, &certos[i]);
    for (std::thread& t : threads)
        t.join();
    for (bool certo : certos)
        EXPECT_TRUE(certo);
    EXPECT_EQ(blocos.Pedacos(), 1u);
}

TEST(BlocosIguais, BlocoMaiorQueOPedacoRecusado)
{
    EXPECT_THROW(BlocosIguais(64 * 1024), std::length_error);
}

// A class derived from the slip is of another size and takes the general allocator, through
// the slip's own operators.
class TituloComNota : public TTitulo {
public:
    QString Nota = QStringLiteral("conferido");
    char folga[64] = {};
};

TEST(BlocosIguais, TitulosEDerivadosMisturados)
{
    TTituloList lista;
    for (int i = 0; i < 1000; ++i) {
        TTitulo* t = i % 3 ? new TTitulo : new TituloComNota;
        t->NossoNumero = QString::number(i);
        lista.Insert(lista.Count(), t);
    }
    for (int i = lista.Count() - 1; i >= 0; i -= 2)
        lista.Remove(lista.GetItem(i));
    ASSERT_EQ(lista.Count(), 500);
    for (int i = 0; i < lista.Count(); ++i)
        EXPECT_EQ(lista.GetItem(i)->NossoNumero, QString::number(2 * i));
}

} // namespace
