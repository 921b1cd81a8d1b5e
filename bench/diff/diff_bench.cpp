// Applies a patch to a data folder of about 100 MB: the patch step alone against
// its floor (bzip2 decompression of the same patch plus one pass over old and
// new), and the whole program with its peak memory beside the plain pipeline of
// the same work (pack, bspatch, md5sum, unzip).
#include "bench/support/peak_memory.h"

#include <benchmark/benchmark.h>
#include <bzlib.h>
#include <zip.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "diff/src/bsdiff_patch.h"
#include "diff/src/file_digest.h"
#include "diff/src/folder_archive.h"
#include "diff/test/support/patch_writer.h"

// POSIX leaves this declaration to the program. The spawned children get their environment from
// it, including the TMPDIR set in BM_DiffProgram.
extern char** environ;

namespace fs = std::filesystem;
using diff_test::Bytes;

namespace {

constexpr std::size_t kFiles = 200;
constexpr std::size_t kFileSize = 500 * 1024;  // 200 x 500 KiB: about 100 MB

// A file that can't be opened gives empty Bytes, not an error.
Bytes ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, const Bytes& bytes) {
    // An ofstream doesn't create missing folders, so the parents must exist before it opens the
    // file.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Silences the packing's per-file lines while the fixture is built.
class QuietStdout {
public:
    QuietStdout() : saved_(dup(STDOUT_FILENO)) {
        // Flushed before the switch, so that text already buffered still reaches the real stdout
        // and isn't lost to /dev/null.
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    ~QuietStdout() {
        // Flushed before stdout is put back: whatever was printed meanwhile may still sit in the
        // buffer and would otherwise appear after all.
        std::fflush(stdout);
        dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

// Built once per run in a temporary folder, removed at exit.
struct Fixture {
    fs::path root;
    fs::path oldFolder, oldArchive, newArchive, patch;
    std::string md5;
    std::int64_t oldSize = 0, newSize = 0, patchSize = 0;

    Fixture() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/diff_bench-XXXXXX";
        root = mkdtemp(pattern);
        oldFolder = root / "data";
        const fs::path newFolder = root / "next";
        // The fixed seed gives the same folder contents, and so comparable figures, on each run.
        std::mt19937_64 random(86);
        for (std::size_t i = 0; i < kFiles; ++i) {
            Bytes content(kFileSize);
            // Half looks like compressed assets, half like text and code.
            for (std::size_t k = 0; k < content.size(); k += 8) {
                const std::uint64_t r = random();
                for (std::size_t b = 0; b < 8 && k + b < content.size(); ++b) {
                    // One 64-bit draw supplies eight bytes, lowest first. Odd files keep them as
                    // they are, which hardly compresses; even files map each to one of nine
                    // characters, so a byte of 10 becomes 10 % 9 = 1, the letter 'a'.
                    content[k + b] =
                        i % 2 ? static_cast<std::uint8_t>(r >> (8 * b)) : "pavu pos "[(r >> (8 * b)) % 9];
                }
            }
            const fs::path name = fs::path("assets") / ("part" + std::to_string(1000 + i) + ".bin");
            // Written before the changes below: the old folder must keep the original bytes, while
            // the same buffer, altered, goes to the next version.
            WriteAll(oldFolder / name, content);
            // Every tenth file changes in a few places for the next version.
            if (i % 10 == 3) {
                // This touches 20 files (3, 13, up to 193), at most 64 bytes in each. XOR with a
                // non-zero value changes a byte for certain, but a position drawn twice gets its
                // old value back.
                for (std::size_t k = 0; k < 64; ++k) content[(random() % content.size())] ^= 0x5A;
            }
            WriteAll(newFolder / name, content);
        }
        // Random bytes with no counterpart in the old folder, so the patch has to carry them
        // whole.
        Bytes added(2 * 1024 * 1024);
        for (auto& b : added) b = static_cast<std::uint8_t>(random());
        WriteAll(newFolder / "zz_new_module.so", added);

        oldArchive = root / "old.zip";
        newArchive = root / "new.zip";
        patch = root / "update.diff";
        {
            // The braces end the silence as soon as both archives are packed.
            QuietStdout quiet;
            diff::ZipPath(oldFolder.string(), oldArchive.string());
            diff::ZipPath(newFolder.string(), newArchive.string());
        }
        const Bytes oldBytes = ReadAll(oldArchive);
        const Bytes newBytes = ReadAll(newArchive);
        WriteAll(patch, diff_test::MakeNaivePatch(oldBytes, newBytes, 1 << 20));
        // The digest is that of the new archive, not of the patch; BM_DiffProgram hands it to the
        // program as its last argument.
        md5 = diff::FileMd5Hex(newArchive.string());
        oldSize = static_cast<std::int64_t>(oldBytes.size());
        newSize = static_cast<std::int64_t>(newBytes.size());
        patchSize = static_cast<std::int64_t>(fs::file_size(patch));
        // From here on only the new archive and the patch are needed. The old folder stays, as the
        // input of the whole-program benchmarks.
        fs::remove_all(newFolder);
    }
    ~Fixture() { fs::remove_all(root); }
};

Fixture& TheFixture() {
    // Built on the first call and shared afterwards. The benchmarks call this before their loops,
    // so the costly construction stays out of the timings.
    static Fixture fixture;
    return fixture;
}

void AddSizes(benchmark::State& state, const Fixture& f) {
    state.counters["old_MB"] = static_cast<double>(f.oldSize) / 1e6;
    state.counters["new_MB"] = static_cast<double>(f.newSize) / 1e6;
    state.counters["patch_MB"] = static_cast<double>(f.patchSize) / 1e6;
    // All four benchmarks count the size of the new archive as their bytes, so their throughputs
    // compare directly, whatever each one reads or writes on the way.
    state.SetBytesProcessed(state.iterations() * f.newSize);
}

// The patch step as the tool runs it: read old, decompress and add, write new.
void BM_ApplyBsdiffPatch(benchmark::State& state) {
    Fixture& f = TheFixture();
    const std::string out = (f.root / "patched.zip").string();
    for (auto _ : state) {
        QuietStdout quiet;
        if (!diff::ApplyBsdiffPatch(f.oldArchive.string(), f.patch.string(), out))
            state.SkipWithError("patch failed");
    }
    AddSizes(state, f);
}
BENCHMARK(BM_ApplyBsdiffPatch)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floor: bzip2 decompression of the same patch plus one pass over old and new
// (old read into memory, new written out).
void BM_Bzip2DecodePlusOnePass(benchmark::State& state) {
    Fixture& f = TheFixture();
    const fs::path out = f.root / "floor.bin";
    std::vector<char> chunk(1 << 20);
    for (auto _ : state) {
        std::FILE* patch = std::fopen(f.patch.c_str(), "rb");
        // The bzip2 stream begins after a header of 24 bytes, the same one PlainBspatch reads.
        std::fseek(patch, 24, SEEK_SET);
        int error = BZ_OK;
        BZFILE* reader = BZ2_bzReadOpen(&error, patch, 0, 0, nullptr, 0);
        std::int64_t decoded = 0;
        // The loop ends when the status leaves BZ_OK, normally with BZ_STREAM_END. The read that
        // brings that status can still deliver bytes, and they are added before the status is
        // tested again.
        while (error == BZ_OK)
            decoded += BZ2_bzRead(&error, reader, chunk.data(), static_cast<int>(chunk.size()));
        BZ2_bzReadClose(&error, reader);
        std::fclose(patch);
        benchmark::DoNotOptimize(decoded);

        Bytes oldBytes(static_cast<std::size_t>(f.oldSize));
        std::FILE* in = std::fopen(f.oldArchive.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(oldBytes.data(), 1, oldBytes.size(), in));
        std::fclose(in);
        // Zeros will do here: the floor needs the cost of writing this many bytes, not their
        // content.
        const Bytes newBytes(static_cast<std::size_t>(f.newSize));
        std::FILE* written = std::fopen(out.c_str(), "wb");
        benchmark::DoNotOptimize(std::fwrite(newBytes.data(), 1, newBytes.size(), written));
        std::fclose(written);
    }
    AddSizes(state, f);
}
BENCHMARK(BM_Bzip2DecodePlusOnePass)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The whole program: pack, patch, digest, unpack. Peak memory comes from the
// child's own resource usage.
void BM_DiffProgram(benchmark::State& state) {
    Fixture& f = TheFixture();
    const fs::path tmp = f.root / "tmp";
    fs::create_directories(tmp);
    // The child inherits this through environ. The folder lies under the fixture's root, so
    // anything left in it goes when the fixture is removed.
    setenv("TMPDIR", tmp.c_str(), 1);
    long peakKb = 0;
    for (auto _ : state) {
        const fs::path output = f.root / "data87";
        // Clearing the previous pass's output is not part of the program's work, so the clock
        // stands still for it.
        state.PauseTiming();
        fs::remove_all(output);
        state.ResumeTiming();
        // argv needs writable char pointers, so the arguments live in named strings that outlast
        // the spawn call. Their order is old folder, patch, output folder, digest.
        std::string program = DIFF_PROGRAM, oldPath = f.oldFolder.string(), patch = f.patch.string(),
                    out = output.string(), md5 = f.md5;
        char* argv[] = {program.data(), oldPath.data(), patch.data(), out.data(), md5.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // Only the child's stdout is redirected; this process still needs its own for the report.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) != 0) {
            state.SkipWithError("spawn failed");
            break;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The child's high-water mark, read while it runs: its rusage would also count
        // this process's memory, which the spawned child shares until it execs.
        int status = 0;
        long childPeakKb = 0;
        // With WNOHANG waitpid returns 0 as long as the child runs, so its peak is sampled about
        // every 2 ms. As the value read is a high-water mark, only growth after the last sample
        // can be missed.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            childPeakKb = std::max(childPeakKb, pavu_bench::peakResidentKb(pid));
            usleep(2000);
        }
        // A child killed by a signal has no exit code, so WIFEXITED must be tested before
        // WEXITSTATUS is read.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("diff did not restore the folder");
            break;
        }
        peakKb = std::max(peakKb, childPeakKb);
    }
    AddSizes(state, f);
    // From units of 1024 bytes to units of a million, to match the size counters: 200,000 KB shows
    // as 204.8 MB.
    state.counters["peak_MB"] = static_cast<double>(peakKb) * 1024 / 1e6;
    state.counters["old+new_MB"] = static_cast<double>(f.oldSize + f.newSize) / 1e6;
}
// Wall time is essential here: the work happens in a child process, whose CPU time the benchmark
// doesn't count as its own.
BENCHMARK(BM_DiffProgram)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// Runs a program with its output thrown away; true when it ends with 0.
bool RunQuietly(std::vector<std::string> arguments) {
    std::vector<char*> argv;
    // The pointers lead into the by-value copy of the arguments, which lives until the function
    // returns; the list must end with a null.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // posix_spawnp looks the name up in PATH, so a bare "md5sum" is enough.
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // The order matters: after a failed start pid is still 0, and waitpid(0) would wait for any
    // child of this process group.
    return started && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Plain minizip, stored entries in name order: what any packer of the folder does.
bool PlainPack(const fs::path& folder, const fs::path& archivePath) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    // Directory iteration has no defined order; sorting makes the archive's layout repeatable.
    std::sort(files.begin(), files.end());
    zipFile archive = zipOpen64(archivePath.c_str(), APPEND_STATUS_CREATE);
    if (!archive) return false;
    std::vector<char> chunk(1 << 16);
    bool ok = true;
    for (const fs::path& file : files) {
        zip_fileinfo info{};
        // Entry names are relative with forward slashes, such as assets/part1000.bin.
        const std::string name = file.lexically_relative(folder).generic_string();
        ok = ok && zipOpenNewFileInZip(archive, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0,
                                       -1) == ZIP_OK;
        std::FILE* in = std::fopen(file.c_str(), "rb");
        for (std::size_t read = 0; ok && in && (read = std::fread(chunk.data(), 1, chunk.size(), in)) > 0;)
            ok = zipWriteInFileInZip(archive, chunk.data(), static_cast<unsigned>(read)) == ZIP_OK;
        if (in) std::fclose(in);
        // A file that couldn't be opened fails here. Once ok is false, the remaining files are
        // opened and closed but no longer packed.
        ok = ok && in && zipCloseFileInZip(archive) == ZIP_OK;
    }
    // zipClose stands first so that the archive is closed even after an earlier failure.
    return zipClose(archive, nullptr) == ZIP_OK && ok;
}

// Reads eight bytes, lowest first, as a magnitude with its sign in the top bit of the last byte,
// which is not two's complement. The bytes 2C 01 followed by six zeros give 1 x 256 + 44 = 300;
// with 80 as the last byte they give -300.
std::int64_t PlainOfftin(const unsigned char* buf) {
    std::int64_t y = buf[7] & 0x7F;
    for (int i = 6; i >= 0; --i) y = y * 256 + buf[i];
    return (buf[7] & 0x80) ? -y : y;
}

// The classic bspatch loop over one bzip2 stream: whole old in, whole new out.
bool PlainBspatch(const fs::path& oldPath, const fs::path& patchPath, const fs::path& newPath) {
    std::FILE* patch = std::fopen(patchPath.c_str(), "rb");
    unsigned char header[24];
    if (!patch || std::fread(header, 1, 24, patch) != 24) return false;
    const std::int64_t newSize = PlainOfftin(header + 16);
    const Bytes oldBytes = ReadAll(oldPath);
    const auto oldSize = static_cast<std::int64_t>(oldBytes.size());
    // Left uninitialised to spare a pass over the memory; the loop fills each byte from the stream
    // before it is added to or written out.
    std::unique_ptr<std::uint8_t[]> newBytes(new std::uint8_t[static_cast<std::size_t>(newSize)]);
    int error = BZ_OK;
    BZFILE* stream = BZ2_bzReadOpen(&error, patch, 0, 0, nullptr, 0);
    std::int64_t newPos = 0, oldPos = 0;
    bool ok = stream != nullptr;
    // Each round reads three numbers: x bytes to add to the old file's, y bytes to take as they
    // are, and z, the jump in the old file. With x = 100, y = 20 and z = -30, newPos moves on by
    // 120 and oldPos by 70.
    while (ok && newPos < newSize) {
        unsigned char control[24];
        ok = BZ2_bzRead(&error, stream, control, 24) == 24;
        const std::int64_t x = PlainOfftin(control), y = PlainOfftin(control + 8),
                           z = PlainOfftin(control + 16);
        // Tested before anything is stored: a negative length or a block beyond newSize ends the
        // loop.
        ok = ok && x >= 0 && y >= 0 && newPos + x + y <= newSize;
        ok = ok && (x == 0 || BZ2_bzRead(&error, stream, newBytes.get() + newPos, static_cast<int>(x)) == x);
        // Jumps can leave oldPos before the start or past the end of the old file, and such
        // positions count as zero. The sum wraps at 256, so 200 + 100 is stored as 44.
        for (std::int64_t i = 0; ok && i < x; ++i)
            if (oldPos + i >= 0 && oldPos + i < oldSize) newBytes[newPos + i] += oldBytes[oldPos + i];
        newPos += x;
        oldPos += x;
        ok = ok && (y == 0 || BZ2_bzRead(&error, stream, newBytes.get() + newPos, static_cast<int>(y)) == y);
        newPos += y;
        oldPos += z;
    }
    BZ2_bzReadClose(&error, stream);
    std::fclose(patch);
    std::FILE* out = std::fopen(newPath.c_str(), "wb");
    ok = ok && out && std::fwrite(newBytes.get(), 1, newSize, out) == static_cast<std::size_t>(newSize);
    // A file that was opened is closed even when an earlier step failed, and a failed close counts
    // as failure, since buffered data may be written only then.
    return out && std::fclose(out) == 0 && ok;
}

// The anchor of the whole program: the same four steps by plain tools, each file
// written and read back as a shell pipeline would.
void BM_AnchorPatchPipeline(benchmark::State& state) {
    Fixture& f = TheFixture();
    // Names of their own keep the fixture's archives, which the other benchmarks share, from being
    // overwritten.
    const fs::path oldArchive = f.root / "anchor_old.zip", newArchive = f.root / "anchor_new.zip";
    const fs::path output = f.root / "anchor_out";
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(output);
        state.ResumeTiming();
        // Each step reads what the one before it wrote, and || stops at the first failure. unzip
        // gets -o so that it never waits for an answer about existing files.
        if (!PlainPack(f.oldFolder, oldArchive) || !PlainBspatch(oldArchive, f.patch, newArchive) ||
            !RunQuietly({"md5sum", newArchive.string()}) ||
            !RunQuietly({"unzip", "-q", "-o", newArchive.string(), "-d", output.string()})) {
            state.SkipWithError("the plain pipeline failed (md5sum and unzip must be installed)");
            break;
        }
        fs::remove(oldArchive);
        fs::remove(newArchive);
    }
    AddSizes(state, f);
}
BENCHMARK(BM_AnchorPatchPipeline)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
