// Peak memory of reading an RPC/encoded answer, as a multiple of its body,
// beside the document reader on the same body. Memory is counted as the
// bytes the heap hands out: this program wraps malloc and its kin, adding
// each block's usable size while it lives, and keeps the high-water mark
// above what was live before the read.
#include "platform/soap/MessageReader.h"
#include "platform/soap/SoapError.h"
#include "platform/soap/TypeTable.h"
#include "services/other/OtherServices.h"
#include "tests/support/RpcAnswers.h"
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <string>
#include <vector>

extern "C" {
// The glibc entry points behind the public names. The wrappers below must call these, since
// calling malloc from malloc would recurse without end.
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {

// Atomic because any thread may allocate. Relaxed order is enough, as the counters guard no other
// memory.
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

// fetch_add returns the value before the addition, so the bytes are added once more to get the new
// live total.
void grew(size_t bytes)
{
    const long long live = g_live.fetch_add((long long)bytes, std::memory_order_relaxed) + (long long)bytes;
    long long peak = g_peak.load(std::memory_order_relaxed);
    // Raises the peak only if this total is higher. A failed exchange reloads peak, so the loop
    // ends as soon as another thread has stored a value at least as high.
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
}
void shrank(size_t bytes) { g_live.fetch_sub((long long)bytes, std::memory_order_relaxed); }

} // namespace

extern "C" {
void* malloc(size_t n)
{
    void* p = __libc_malloc(n);
    // Counts the usable size, not n, because free can ask only for the usable size; using the same
    // measure on both sides lets the total return to where it was.
    if (p)
        grew(malloc_usable_size(p));
    return p;
}
void free(void* p)
{
    // The size has to be read while the block still exists, so it comes before the release.
    if (p)
        shrank(malloc_usable_size(p));
    __libc_free(p);
}
void* calloc(size_t n, size_t size)
{
    void* p = __libc_calloc(n, size);
    if (p)
        grew(malloc_usable_size(p));
    return p;
}
void* realloc(void* old, size_t n)
{
    // Read beforehand, because after a successful call the old block may no longer exist.
    const size_t before = old ? malloc_usable_size(old) : 0;
    void* p = __libc_realloc(old, n);
    if (p) {
        // Taking the old size off first makes the peak move by the difference: a block going from
        // 104 to 152 usable bytes adds 48.
        shrank(before);
        grew(malloc_usable_size(p));
    } else if (n == 0) {
        // With size zero glibc frees the old block and returns null. A null for any other size is
        // a failure that leaves the old block alive, so nothing is counted then.
        shrank(before);
    }
    return p;
}
void* memalign(size_t alignment, size_t n)
{
    void* p = __libc_memalign(alignment, n);
    if (p)
        grew(malloc_usable_size(p));
    return p;
}
// Goes through memalign, as posix_memalign does, so the block is counted once, there.
void* aligned_alloc(size_t alignment, size_t n) { return memalign(alignment, n); }
int posix_memalign(void** out, size_t alignment, size_t n)
{
    void* p = memalign(alignment, n);
    // The error is the return value, and out is left untouched on failure.
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}
}

using namespace Qt::Literals::StringLiterals;
using namespace tarok::testing;

namespace {

// Compared with the RPC figure only, in the closing table. Missing it prints NOT MET but does not
// change the exit code.
constexpr double Goal = 4.0;

// 0: 1.6 million references to one CepStruct; 1: 7.5 million empty
// elements beside the result; 2: 1.5 million small elements inside the value.
QByteArray body(int shape)
{
    // The repeated parts alone come to 18 bytes x 1.6 million = 28.8 MB, 4 x 7.5 million = 30 MB
    // and 15 x 1.5 million = 22.5 MB.
    switch (shape) {
    case 0: return consultaCep(repeated("<item href=\"#1\"/>\n", 1'600'000), {}, cepStruct);
    case 1: return consultaCep(R"(<item href="#1"/>)", repeated("<a/>", 7'500'000), cepStruct);
    default:
        return consultaCep(R"(<item href="#1"/>)", {},
                           R"(<NS2:CepStruct id="1" xmlns:NS2="urn:ActionWebService">)" + repeated("<cep>0100</cep>", 1'500'000)
                               + "</NS2:CepStruct>");
    }
}

// Indexed by the benchmark's argument, so the order must follow the cases in body().
const char* const shapeNames[] = {"fan-out", "empty elements", "many elements"};

void registerPorts()
{
    // The benchmark function is entered for each shape, but the static initialiser registers the
    // ports on the first entry only.
    static const bool done = [] {
        registerOtherServicesFirst();
        registerOtherServicesLast();
        // The same operation on a document-style port, for the document reader's figure.
        static const auto port = soap::registerInterface(
            {u"ISDMCepDocument"_s, u"{00000000-0000-0000-0000-0000000000B1}"_s, u"Bench"_s, u"urn:U_SDM-ISDMCep"_s, u"utf-8"_s,
             {}, true},
            {{u"ConsultaCep"_s, {{u"pHashAut"_s, u"string"_s}, {u"cep"_s, u"string"_s}, {u"pInfo"_s, u"string"_s}},
              u"CepStructArray"_s}});
        return true;
    }();
    (void)done;
}

struct Peak {
    double perBody = 0;
    std::string outcome;
};

Peak measure(const QByteArray& bytes, const char16_t* port)
{
    const long long before = g_live.load();
    // The mark starts at what is live now, so the body itself and earlier allocations stay out of
    // the figure.
    g_peak.store(before);
    Peak p;
    try {
        soap::Reply r = soap::MessageReader().reply(bytes, port, u"ConsultaCep");
        p.outcome = "read " + std::to_string(r.array.size()) + " items";
        benchmark::DoNotOptimize(r.array.data());
        p.perBody = double(g_peak.load() - before) / double(bytes.size());
    } catch (const soap::SoapError& e) {
        // Unwinding has already freed what the reader held, but the mark keeps its highest value,
        // so a refused answer has a figure too.
        p.perBody = double(g_peak.load() - before) / double(bytes.size());
        p.outcome = std::string("refused: ") + e.what();
    }
    return p;
}

struct Line {
    std::string shape;
    double mib;
    Peak rpc, document;
};
std::vector<Line> g_lines;

void BM_RpcReadPeak(benchmark::State& state)
{
    registerPorts();
    const int shape = int(state.range(0));
    const QByteArray bytes = body(shape);
    Peak rpc, document;
    for (auto _ : state) {
        rpc = measure(bytes, u"ISDMCep");
        // The first reply died inside measure, so this read starts from its own baseline and does
        // not carry the RPC reader's result.
        document = measure(bytes, u"ISDMCepDocument");
    }
    state.counters["body_MiB"] = double(bytes.size()) / (1 << 20);
    state.counters["rpc_peak_per_body"] = rpc.perBody;
    state.counters["document_peak_per_body"] = document.perBody;
    state.counters["goal"] = Goal;
    g_lines.push_back({shapeNames[shape], double(bytes.size()) / (1 << 20), rpc, document});
}
BENCHMARK(BM_RpcReadPeak)->Unit(benchmark::kMillisecond)->Iterations(1)->Arg(0)->Arg(1)->Arg(2);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Goes to stderr so that stdout holds only the benchmark library's report.
    std::fprintf(stderr, "RPC read peak over body (heap bytes handed out), goal at most %.0fx:\n", Goal);
    for (const Line& l : g_lines)
        std::fprintf(stderr, "  %-15s body %5.1f MiB  rpc %5.2fx (%s)  document %5.2fx (%s)  %s\n", l.shape.c_str(), l.mib,
                     l.rpc.perBody, l.rpc.outcome.c_str(), l.document.perBody, l.document.outcome.c_str(),
                     l.rpc.perBody <= Goal ? "met" : "NOT MET");
    return 0;
}
