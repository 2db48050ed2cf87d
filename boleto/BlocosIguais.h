#pragma once
#include <atomic>
#include <cstddef>

namespace tarok::boleto {

// Blocks of one size, carved from chunks of 64 KB. A file of 100,000 slips makes and frees as
// many objects of one size; the general allocator pays for each one on both sides. A chunk
// goes back to the general allocator when its last block is freed (one empty chunk is kept),
// so the pool holds little more than what is in use.
class BlocosIguais {
public:
    explicit BlocosIguais(std::size_t tamanhoBloco);
    BlocosIguais(const BlocosIguais&) = delete;
    BlocosIguais& operator=(const BlocosIguais&) = delete;
    // Every block is freed before the pool is; what is left is the chunk kept empty.
    ~BlocosIguais();

    void* Alocar();
    void Liberar(void* bloco) noexcept;
    // The chunks the pool holds, the empty one it keeps included.
    std::size_t Pedacos() const;

private:
    struct Bloco;
    struct Pedaco;
    Pedaco* novoPedaco();
    void abrir(Pedaco* p) noexcept;
    void fechar(Pedaco* p) noexcept;

    // Held for a few instructions a block, against a mutex's two calls: a return makes and
    // frees its slips by the hundred thousand, from one thread in all but rare cases.
    class Trava;
    mutable std::atomic_flag m_trava;
    const std::size_t m_tamanho;
    const std::size_t m_porPedaco;
    Pedaco* m_abertos = nullptr; // chunks with a free block
    Pedaco* m_reserva = nullptr; // one empty chunk kept for the next block
    std::size_t m_pedacos = 0;
};

} // namespace tarok::boleto
