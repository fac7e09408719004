// Reading HTTP answers: a 4 MB body, known length or chunked in 8 KB chunks,
// arriving in reads of 128000 bytes as the receive path takes them, and a
// header that trickles in a few bytes per read.
#include "corvella.h"
#include "services/http_answer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// The benchmark is the game: the runtime's entry points are never called.
void AppInit() {}
void AppFrame() {}
void AppShutdown() {}

namespace {

using corvella::HttpAnswer;
using corvella::HttpAnswerAdvance;
using corvella::HttpProgress;

constexpr size_t kBody = 4 << 20;

std::string KnownLength() {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBody) + "\r\n\r\n" +
           std::string(kBody, 'b');
}

std::string Chunked() {
    std::string s = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (size_t done = 0; done < kBody; done += 8192)
        s += "2000\r\n" + std::string(8192, 'b') + "\r\n";
    return s + "0\r\n\r\n";
}

// Feeds the answer read by read into one buffer, as the receive path does.
void Feed(benchmark::State& state, const std::string& answer, size_t step) {
    std::vector<uint8_t> buffer(answer.size());
    for (auto _ : state) {
        HttpAnswer a;
        HttpProgress p = HttpProgress::Waiting;
        size_t received = 0;
        while (p == HttpProgress::Waiting && received < answer.size()) {
            size_t n = std::min(step, answer.size() - received);
            std::memcpy(buffer.data() + received, answer.data() + received, n);
            received += n;
            p = HttpAnswerAdvance(&a, buffer.data(), static_cast<int32_t>(received));
        }
        if (p != HttpProgress::Complete) state.SkipWithError("answer not complete");
        benchmark::DoNotOptimize(a.contentLength);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(answer.size()));
}

void BM_KnownLength(benchmark::State& state) { Feed(state, KnownLength(), 128000); }
void BM_Chunked(benchmark::State& state) { Feed(state, Chunked(), 128000); }
// 64 KB of header lines arriving 16 bytes per read: the search resumes.
void BM_TricklingHeader(benchmark::State& state) {
    std::string header = "HTTP/1.1 200 OK\r\n";
    while (header.size() < 65536)
        header += "X-Padding: aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\r\n";
    Feed(state, header + "Content-Length: 0\r\n\r\n", 16);
}

BENCHMARK(BM_KnownLength);
BENCHMARK(BM_Chunked);
BENCHMARK(BM_TricklingHeader);

} // namespace

BENCHMARK_MAIN();
