// Speed of the AES cipher: single blocks, bulk blocks, and whole files in the encrypted file
// format (256 MB), on both engines, and the same file in the sealed format. Compare the file figures with a command-line tool on the
// same file, e.g. `openssl enc -aes-128-ecb -nopad -K <key> -in <file> -out <file>.enc`.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/crypto/Rijndael.hpp"
#include "core/crypto/SealedFile.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFileSize = 256ull * 1024 * 1024;

xf::AesEngine engineOf(const benchmark::State& state) {
    return state.range(0) == 0 ? xf::AesEngine::Tables : xf::AesEngine::Instructions;
}

const char* engineName(xf::AesEngine engine) {
    return engine == xf::AesEngine::Tables ? "tables" : "instructions";
}

// A cipher on the benchmark's engine with a key of range(1) bits; false when the engine is missing.
bool prepare(benchmark::State& state, xf::cRijndael& cipher) {
    if (!cipher.useEngine(engineOf(state))) {
        state.SkipWithError("this processor has no AES instructions");
        return false;
    }
    cipher.SetCipherKeyString(u"Rt Zhkvsoeq", static_cast<int>(state.range(1)));
    state.SetLabel(engineName(cipher.engine()));
    return true;
}

// The folder of the benchmark files; the 256 MB source is written once.
const fs::path& benchFolder() {
    static const fs::path folder = [] {
        const char* chosen = std::getenv("XF_BENCH_DIR");
        fs::path dir = chosen ? fs::path(chosen)
                              : fs::temp_directory_path() / ("xf-bench-aes-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // A folder of our own goes away with the program.
        static struct Cleanup {
            fs::path dir;
            ~Cleanup() {
                std::error_code ignored;
                if (!dir.empty()) fs::remove_all(dir, ignored);
            }
        } cleanup{chosen ? fs::path() : dir};
        const fs::path source = dir / "source.bin";
        if (!fs::exists(source) || fs::file_size(source) != kFileSize) {
            std::ofstream out(source, std::ios::binary);
            std::mt19937_64 generator(42);
            std::string chunk(1 << 20, '\0');
            for (std::uint64_t written = 0; written < kFileSize; written += chunk.size()) {
                for (std::size_t i = 0; i < chunk.size(); i += 8) {
                    const std::uint64_t word = generator();
                    std::memcpy(chunk.data() + i, &word, 8);
                }
                out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            }
        }
        return dir;
    }();
    return folder;
}

xf::Text pathText(const fs::path& path) {
    return xf::fromUtf8(path.string());
}

void BM_BlockEncrypt(benchmark::State& state) {
    xf::cRijndael cipher;
    if (!prepare(state, cipher)) return;
    xf::Bytes block(16, 0x5A);
    for (auto _ : state) {
        cipher.BlockEncrypt(block, block, 0, 0);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 16);
}

void BM_EncryptBlocks4MB(benchmark::State& state) {
    xf::cRijndael cipher;
    if (!prepare(state, cipher)) return;
    xf::Bytes buffer(xf::cRijndael::kFileBufferSize, 0x5A);
    for (auto _ : state) {
        cipher.encryptBlocks(buffer.data(), buffer.size() / 16);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * buffer.size()));
}

void BM_FileEncrypt(benchmark::State& state) {
    xf::cRijndael cipher;
    if (!prepare(state, cipher)) return;
    const fs::path& dir = benchFolder();
    for (auto _ : state) {
        if (cipher.FileEncrypt(pathText(dir / "source.bin"), pathText(dir / "source.bin.aes")) != 0)
            state.SkipWithError("FileEncrypt failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void BM_FileDecrypt(benchmark::State& state) {
    xf::cRijndael cipher;
    if (!prepare(state, cipher)) return;
    const fs::path& dir = benchFolder();
    const fs::path encrypted = dir / ("encrypted-" + std::to_string(state.range(0)) + ".aes");
    cipher.FileEncrypt(pathText(dir / "source.bin"), pathText(encrypted));
    for (auto _ : state) {
        if (cipher.FileDecrypt(pathText(dir / "back.bin"), pathText(encrypted)) != 0)
            state.SkipWithError("FileDecrypt failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

// The sealed format on the same 256 MB file: scrypt (N = 2^15, r = 8, p = 1) once, then
// AES-256-GCM chunk by chunk.
void BM_FileSeal(benchmark::State& state) {
    const fs::path& dir = benchFolder();
    for (auto _ : state) {
        const auto result = xf::sealed::sealFile((dir / "source.bin").string(), (dir / "source.bin.sealed").string(),
                                                 u"Rt Zhkvsoeq");
        if (result.outcome != xf::sealed::Outcome::Done) state.SkipWithError("sealFile failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

void BM_FileOpenSealed(benchmark::State& state) {
    const fs::path& dir = benchFolder();
    const std::string sealedFile = (dir / "opened.sealed").string();
    xf::sealed::sealFile((dir / "source.bin").string(), sealedFile, u"Rt Zhkvsoeq");
    for (auto _ : state) {
        const auto result = xf::sealed::openFile(sealedFile, (dir / "back.bin").string(), u"Rt Zhkvsoeq");
        if (result.outcome != xf::sealed::Outcome::Done) state.SkipWithError("openFile failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}

// Arguments: engine (0 tables, 1 instructions), key bits.
BENCHMARK(BM_BlockEncrypt)->ArgsProduct({{0, 1}, {128, 256}});
BENCHMARK(BM_EncryptBlocks4MB)->ArgsProduct({{0, 1}, {128, 256}});
BENCHMARK(BM_FileEncrypt)
    ->ArgsProduct({{0, 1}, {128}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_FileDecrypt)
    ->ArgsProduct({{0, 1}, {128}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();
BENCHMARK(BM_FileSeal)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_FileOpenSealed)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
