// Verifying a downloaded 200 MiB installer: the SHA-256 of the file read as a stream. Reports the
// throughput and the process's peak resident memory before and after, which must not grow by
// anything near the file's size.
#include "user_module/src/application/upgrade_version/installer_verifier.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <string>

namespace {

constexpr qint64 kInstallerBenchSize = 200LL * 1024 * 1024;

long peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Written in blocks, so that making the file does not raise the peak either.
std::string writeInstaller(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(1 << 20, '\0');
    for (qint64 written = 0; written < kInstallerBenchSize; written += block.size()) {
        for (int i = 0; i < block.size(); i += 64)
            block[i] = static_cast<char>((written / block.size() + i) & 0xff);
        file.write(block);
        hash.addData(block);
    }
    return hash.result().toHex().toStdString();
}

void BM_VerifyInstaller200MiB(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sorbane.exe"));
    const std::string expected = writeInstaller(path);
    const long before = peakResidentKiB();
    for (auto _ : state) {
        if (!user_module::installerMatchesHash(path, expected)) state.SkipWithError("digest mismatch");
    }
    state.SetBytesProcessed(state.iterations() * kInstallerBenchSize);
    state.counters["peak_rss_before_KiB"] = static_cast<double>(before);
    state.counters["peak_rss_growth_KiB"] = static_cast<double>(peakResidentKiB() - before);
}
BENCHMARK(BM_VerifyInstaller200MiB)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
