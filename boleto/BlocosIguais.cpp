/*
 * Hands out and takes back blocks of one size, cut from chunks that each keep their own free list
 * and counts. Alocar serves from the first open chunk, reusing a freed block before cutting a new
 * one; Liberar finds the chunk through the pointer stored before the block. Full chunks leave the
 * open list and return to it on their next free. The lists and counters change only under the one
 * spin lock.
 */
#include "boleto/BlocosIguais.h"
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <thread>
#include <utility>

namespace tarok::boleto {

namespace {
constexpr std::size_t kPedaco = 64 * 1024;
constexpr std::size_t kAlinhamento = alignof(std::max_align_t);

// Rounds up to a multiple of the alignment, which must be a power of two for the mask to work:
// with 16, 8 gives 16 and 17 gives 32.
constexpr std::size_t arredondar(std::size_t n) { return (n + kAlinhamento - 1) & ~(kAlinhamento - 1); }
constexpr std::size_t kPrefixo = arredondar(sizeof(void*));
} // namespace

class BlocosIguais::Trava {
public:
    explicit Trava(std::atomic_flag& f) : m_f(f)
    {
        while (m_f.test_and_set(std::memory_order_acquire))
            std::this_thread::yield();
    }
    ~Trava() { m_f.clear(std::memory_order_release); }
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

private:
    std::atomic_flag& m_f;
};

struct BlocosIguais::Bloco {
    Bloco* proximo;
};

// The header at the start of each chunk. Each block is preceded by its chunk's address.
struct BlocosIguais::Pedaco {
    Bloco* livres = nullptr;  // blocks freed and not yet handed out again
    std::size_t cortados = 0; // blocks handed out at least once, from the start
    std::size_t vivos = 0;
    Pedaco* anterior = nullptr;
    Pedaco* proximo = nullptr;
    bool aberto = false;

    char* inicio() { return reinterpret_cast<char*>(this) + arredondar(sizeof(Pedaco)); }
    static Pedaco*& dono(void* bloco) { return *reinterpret_cast<Pedaco**>(static_cast<char*>(bloco) - kPrefixo); }
};

// A block is never smaller than Bloco, because once freed it holds the free list's link. With
// 16-byte alignment and 8-byte pointers, 100 bytes take 16 + 112 = 128. m_porPedaco reads
// m_tamanho, so m_tamanho must stay declared first.
BlocosIguais::BlocosIguais(std::size_t tamanhoBloco)
    : m_tamanho(kPrefixo + arredondar(std::max(tamanhoBloco, sizeof(Bloco))))
    , m_porPedaco((kPedaco - arredondar(sizeof(Pedaco))) / m_tamanho)
{
    if (m_porPedaco == 0)
        throw std::length_error("BlocosIguais: a block must fit a chunk of 64 KB");
}

BlocosIguais::~BlocosIguais()
{
    std::free(m_reserva);
}

std::size_t BlocosIguais::Pedacos() const
{
    const Trava trava(m_trava);
    return m_pedacos;
}

BlocosIguais::Pedaco* BlocosIguais::novoPedaco()
{
    void* memoria = std::malloc(kPedaco);
    if (!memoria)
        throw std::bad_alloc();
    ++m_pedacos;
    return new (memoria) Pedaco;
}

void BlocosIguais::abrir(Pedaco* p) noexcept
{
    p->aberto = true;
    p->anterior = nullptr;
    p->proximo = m_abertos;
    if (m_abertos)
        m_abertos->anterior = p;
    m_abertos = p;
}

void BlocosIguais::fechar(Pedaco* p) noexcept
{
    p->aberto = false;
    (p->anterior ? p->anterior->proximo : m_abertos) = p->proximo;
    if (p->proximo)
        p->proximo->anterior = p->anterior;
}

void* BlocosIguais::Alocar()
{
    const Trava trava(m_trava);
    Pedaco* p = m_abertos;
    if (!p) {
        // The kept chunk is still counted in m_pedacos, so only novoPedaco adds to the count.
        p = m_reserva ? std::exchange(m_reserva, nullptr) : novoPedaco();
        abrir(p);
    }
    void* bloco;
    if (p->livres) {
        bloco = std::exchange(p->livres, p->livres->proximo);
    } else {
        bloco = p->inicio() + p->cortados * m_tamanho + kPrefixo;
        // Written once, at the first cut: the free list's link goes into the block itself and
        // leaves this prefix intact.
        Pedaco::dono(bloco) = p;
        ++p->cortados;
    }
    ++p->vivos;
    if (!p->livres && p->cortados == m_porPedaco)
        fechar(p);
    return bloco;
}

void BlocosIguais::Liberar(void* bloco) noexcept
{
    Pedaco* p = Pedaco::dono(bloco);
    Pedaco* devolver = nullptr;
    {
        const Trava trava(m_trava);
        if (--p->vivos == 0) {
            // A chunk that holds a single block was closed when that block was handed out, so it
            // may not be on the open list here.
            if (p->aberto)
                fechar(p);
            if (m_reserva) {
                devolver = p;
                --m_pedacos;
            } else {
                p->~Pedaco();
                // A fresh header drops the free list and sets cortados to 0, so the chunk is cut
                // again from its start.
                m_reserva = new (p) Pedaco;
            }
        } else {
            auto* b = static_cast<Bloco*>(bloco);
            b->proximo = p->livres;
            p->livres = b;
            if (!p->aberto)
                abrir(p);
        }
    }
    if (devolver) // outside the lock: the general allocator may take long over a chunk
        std::free(devolver);
}

} // namespace tarok::boleto
