#pragma once
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

namespace soap {

// An append-only sequence kept in fixed-size chunks: growing it never copies
// what it holds, so its memory stays within one chunk of what it stores
// (a vector's doubling would hold up to three times that while it moves).
template <class T, size_t ChunkSize = 2048>
class Chunked {
public:
    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    void push_back(const T& value)
    {
        if (m_size == m_chunks.size() * ChunkSize)
            m_chunks.push_back(std::make_unique_for_overwrite<T[]>(ChunkSize));
        m_chunks[m_size / ChunkSize][m_size % ChunkSize] = value;
        ++m_size;
    }

    // Drops everything from `size` on; the chunks stay for what comes next.
    void truncate(size_t size)
    {
        if (size < m_size)
            m_size = size;
    }

    // What the chunks take, stored or not.
    size_t capacityBytes() const { return m_chunks.size() * ChunkSize * sizeof(T) + m_chunks.capacity() * sizeof(void*); }

    T& operator[](size_t i) { return m_chunks[i / ChunkSize][i % ChunkSize]; }
    const T& operator[](size_t i) const { return m_chunks[i / ChunkSize][i % ChunkSize]; }

    // Calls f(pointer, count) for the stored run [from, from + count), chunk by chunk.
    template <class F>
    void forRange(size_t from, size_t count, F&& f) const
    {
        while (count > 0) {
            const size_t in = from % ChunkSize;
            const size_t n = std::min(count, ChunkSize - in);
            f(&m_chunks[from / ChunkSize][in], n);
            from += n;
            count -= n;
        }
    }

private:
    std::vector<std::unique_ptr<T[]>> m_chunks;
    size_t m_size = 0;
};

} // namespace soap
