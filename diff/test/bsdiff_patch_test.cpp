/*
 * Checks the patch reader against small patches built in memory and written to real files, since
 * ApplyBsdiffPatch takes paths. Apply() runs one patch in a folder of its own and hands back the
 * result, both output streams and the new file's bytes if one appeared. A patch here is 16 magic
 * bytes, an 8-byte new size and a bzip2 stream of steps. A step is a control triple x, y, z, then
 * x difference bytes added to old bytes and y bytes taken as they are; z moves the old position.
 */
#include "diff/src/bsdiff_patch.h"
#include "diff/src/file_digest.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include <optional>

#include "diff/test/support/fixtures.h"

using namespace diff;
using namespace diff_test;
namespace fs = std::filesystem;

namespace {

struct PatchRun {
    bool ok = false;
    std::optional<Bytes> newArchive;  // absent when no file was created
    std::string out;
    std::string err;
};

// Applies patch to oldBytes through real files, as the tool does.
PatchRun Apply(const Bytes& oldBytes, const Bytes& patch) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    WriteBytes(root / "old.zip", oldBytes);
    WriteBytes(root / "patch.diff", patch);
    const fs::path newPath = root / "new.zip";
    PatchRun run;
    // gtest allows one capture per stream at a time, so both must be fetched before the next one
    // starts.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    run.ok = ApplyBsdiffPatch((root / "old.zip").string(), (root / "patch.diff").string(), newPath.string());
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    // Presence and content are kept apart: an empty new file gives empty Bytes, no file gives
    // nullopt. It is read here because dir deletes the folder on return.
    if (fs::exists(newPath)) run.newArchive = ReadBytes(newPath);
    return run;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The eight bytes are little-endian; the top bit of the last one is the sign and the other 63 bits
// are the magnitude. So 0x34, 0x12 reads as 0x12 * 256 + 0x34 = 0x1234, and a last byte of 0x81
// means minus, with 0x01 as the highest magnitude byte. The value with only bit 31 set must stay
// positive, which a detour through a signed 32-bit int would lose.
TEST(ReadPatchInt64Test, DecodesSignMagnitude) {
    struct Case {
        std::array<std::uint8_t, 8> bytes;
        std::int64_t value;
    };
    const Case kCases[] = {
        {{0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {{0, 0, 0, 0, 0, 0, 0, 0x80}, 0},  // negative zero
        {{1, 0, 0, 0, 0, 0, 0, 0}, 1},
        {{1, 0, 0, 0, 0, 0, 0, 0x80}, -1},
        {{0x34, 0x12, 0, 0, 0, 0, 0, 0}, 0x1234},
        {{0, 0, 0, 0x80, 0, 0, 0, 0}, 2147483648LL},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, INT64_MAX},
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -INT64_MAX},
        {{0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x81}, -0x0102030405060708LL},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ReadPatchInt64(c.bytes.data()), c.value);
    }
}

// A patch written by hand, byte for byte: old "abcdefgh" becomes "abdXYZgh!!" in two
// steps (a difference byte of 1 turns 'c' into 'd'; z skips "def").
TEST(ApplyBsdiffPatchTest, AppliesAHandMadePatch) {
    const Bytes patch =
        {
            0x45, 0x4e, 0x44, 0x53, 0x4c, 0x45, 0x59, 0x2f, 0x42, 0x53, 0x44, 0x49, 0x46, 0x46,
            0x34, 0x33,                                      // magic
            0x0a, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // 10
            0x42, 0x5a, 0x68, 0x39, 0x31, 0x41, 0x59, 0x26, 0x53, 0x59, 0x92, 0x0a, 0xe7, 0x88,
            0x00, 0x00,  // bzip2
            0x0b, 0xd2, 0x00, 0x7a, 0x02, 0x20, 0x00, 0x00, 0x70, 0x20, 0x00, 0x31, 0x00, 0x30,
            0x23, 0xd4, 0xd4, 0xf5, 0x1e, 0xa6, 0x2e, 0x16, 0x80, 0x78, 0xe5, 0xd3, 0x29, 0x49,
            0xfc, 0xd1, 0x77, 0x24, 0x53, 0x85, 0x09, 0x09, 0x20, 0xae, 0x78, 0x80,
        };
    const PatchRun run = Apply(BytesOf("abcdefgh"), patch);
    ASSERT_TRUE(run.ok) << run.err;
    ASSERT_TRUE(run.newArchive);
    EXPECT_EQ(*run.newArchive, BytesOf("abdXYZgh!!"));
}

TEST(ApplyBsdiffPatchTest, RoundTripsGeneratedPatches) {
    struct Case {
        const char* name;
        std::size_t oldSize, newSize, stepSize;
    };
    // 7001 is no multiple of 1000 and 5000 none of 999, so full steps alone cannot end on the new
    // size. The last case has a step larger than the whole file. With an empty old file there is
    // no old byte to add anywhere.
    constexpr Case kCases[] = {
        {"grows", 5000, 7001, 1000},
        {"shrinks", 7001, 5000, 999},
        {"from empty", 0, 300, 64},
        {"one step", 4096, 4096, 1 << 20},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Bytes oldBytes = RandomBytes(c.oldSize, 1);
        Bytes newBytes = RandomBytes(c.newSize, 2);
        const PatchRun run = Apply(oldBytes, MakeNaivePatch(oldBytes, newBytes, c.stepSize));
        ASSERT_TRUE(run.ok) << run.err;
        ASSERT_TRUE(run.newArchive);
        EXPECT_EQ(*run.newArchive, newBytes);
    }
}

// The tool digests and unpacks the bytes kept in memory instead of reading the file
// back: they must be the file's bytes and its digest, across several write blocks too.
TEST(ApplyBsdiffPatchTest, KeepsTheBytesItWroteWithTheirDigest) {
    struct Case {
        const char* name;
        std::size_t oldSize, newSize;
    };
    constexpr Case kCases[] = {
        {"empty", 100, 0},
        {"small", 5000, 7001},
        {"one block and a bit", 1 << 20, (1 << 20) + 1},
        {"three blocks", 2 << 20, 3 << 20},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const fs::path root = dir.path().toStdString();
        const Bytes oldBytes = RandomBytes(c.oldSize, 3);
        const Bytes newBytes = RandomBytes(c.newSize, 4);
        WriteBytes(root / "old.zip", oldBytes);
        // Steps of 300000 do not line up with sizes built from 1 << 20: 3 * 300000 = 900000 and 4
        // * 300000 = 1200000 lie on either side of 1048576, so a step of that size crosses the
        // boundary.
        WriteBytes(root / "patch.diff", MakeNaivePatch(oldBytes, newBytes, 300000));
        const std::string newPath = (root / "new.zip").string();
        PatchedArchive patched;
        testing::internal::CaptureStdout();
        const bool ok =
            ApplyBsdiffPatch((root / "old.zip").string(), (root / "patch.diff").string(), newPath, patched);
        testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok);
        EXPECT_EQ(ReadBytes(newPath), newBytes);
        // Fatal on a mismatch, because the comparison below reads newBytes.size() bytes from the
        // buffer whatever its real length is.
        ASSERT_EQ(patched.size, static_cast<std::int64_t>(newBytes.size()));
        EXPECT_TRUE(std::equal(newBytes.begin(), newBytes.end(), patched.bytes.get()));
        EXPECT_EQ(patched.md5Hex, FileMd5Hex(newPath));
    }
}

// No blank separates the text, the path and the size, and the exact line is compared. A new size
// of 0 must still create a file, even though the old one has a byte.
TEST(ApplyBsdiffPatchTest, ReportsTheSuccessLineRunTogether) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    WriteText(root / "old.zip", "x");
    WriteBytes(root / "patch.diff", MakePatch(0, {}));
    const std::string newPath = (root / "new.zip").string();
    testing::internal::CaptureStdout();
    ASSERT_TRUE(ApplyBsdiffPatch((root / "old.zip").string(), (root / "patch.diff").string(), newPath));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Patched successfully" + newPath + "(0 bytes)\n");
    EXPECT_EQ(fs::file_size(newPath), 0u);
}

// Positions outside the old bytes keep the difference bytes as read.
TEST(ApplyBsdiffPatchTest, DifferenceBytesOutsideTheOldBytesStayAsRead) {
    const Bytes oldBytes = {10, 20, 30, 40};
    PatchStreamBuilder stream;
    stream.control(0, 0, 2);                   // an empty step that only moves the old position to 2
    stream.step({1, 1, 1, 1, 1, 1}, {}, -10);  // old 2..7: 2 and 3 inside, 4..7 past the end
    stream.step({5, 5, 5, 5}, {}, 0);          // old -2..1 after the seek back from 8
    const PatchRun run = Apply(oldBytes, MakePatch(10, stream.stream()));
    ASSERT_TRUE(run.ok) << run.err;
    ASSERT_TRUE(run.newArchive);
    // 31 and 41 are 30 + 1 and 40 + 1; the four 1s lie past the end. The old position is then 2 +
    // 6 = 8, and 8 - 10 = -2, so two 5s come out as read before 10 + 5 = 15 and 20 + 5 = 25.
    const Bytes expected = {31, 41, 1, 1, 1, 1, 5, 5, 15, 25};
    EXPECT_EQ(*run.newArchive, expected);
}

TEST(ApplyBsdiffPatchTest, RefusesBadPatches) {
    const Bytes oldBytes = BytesOf("0123456789");
    // A valid patch, so a variant made from it fails only for what was changed.
    const Bytes good = MakePatch(3, PatchStreamBuilder().step({0, 0, 0}, {}, 0).stream());
    Bytes wrongMagic = good;
    wrongMagic[15] = '4';
    const Bytes compressedStep = Bzip2(PatchStreamBuilder().step({0, 0, 0}, {}, 0).stream());
    // Cut inside the compressed block: the steps' bytes never arrive.
    Bytes truncated = MakePatch(3000, PatchStreamBuilder().step({}, RandomBytes(3000, 5), 0).stream());
    // Random bytes barely compress, so the stream is about 3000 bytes long and half of it ends
    // well inside the data.
    truncated.resize(truncated.size() / 2);

    struct Case {
        const char* name;
        Bytes patch;
        const char* message;
    };
    // 23 bytes are one short of the header. In the negative x and y cases x + y is 0, so a check
    // of the sum alone would let them through; 2^31 is one more than a signed 32-bit int holds.
    // Twenty zero bytes are four short of a triple of three 8-byte numbers. In the two cases past
    // the new size, 3 bytes are promised where 2 fit.
    const Case kCases[] = {
        {"shorter than the header", Bytes(good.begin(), good.begin() + 23), "Corrupt patch header"},
        {"empty file", {}, "Corrupt patch header"},
        {"wrong magic", wrongMagic, "Corrupt patch header"},
        {"negative new size", Concat(MakePatchHeader(-5), compressedStep), "Invalid newsize in patch"},
        {"new size no buffer can hold", Concat(MakePatchHeader(INT64_MAX), compressedStep),
         "Invalid newsize in patch"},
        {"not bzip2 after the header", Concat(MakePatchHeader(3), BytesOf("plain text, not compressed")),
         "bspatch failed"},
        {"stream cut short", truncated, "bspatch failed"},
        {"stream ends before the new size", MakePatch(5, PatchStreamBuilder().step({0, 0}, {}, 0).stream()),
         "bspatch failed"},
        {"only empty steps", MakePatch(1, PatchStreamBuilder().control(0, 0, 0).control(0, 0, 5).stream()),
         "bspatch failed"},
        {"control triple cut short", MakePatch(1, Bytes(20, 0)), "bspatch failed"},
        {"x of 2^31", MakePatch(1, PatchStreamBuilder().control(2147483648LL, 0, 0).stream()),
         "bspatch failed"},
        {"y of 2^31", MakePatch(1, PatchStreamBuilder().control(0, 2147483648LL, 0).stream()),
         "bspatch failed"},
        {"negative x", MakePatch(1, PatchStreamBuilder().control(-1, 1, 0).bytes({7}).stream()),
         "bspatch failed"},
        {"negative y", MakePatch(1, PatchStreamBuilder().control(1, -1, 0).bytes({7}).stream()),
         "bspatch failed"},
        {"x past the new size", MakePatch(2, PatchStreamBuilder().step({1, 2, 3}, {}, 0).stream()),
         "bspatch failed"},
        {"y past the new size", MakePatch(2, PatchStreamBuilder().step({1}, {2, 3}, 0).stream()),
         "bspatch failed"},
        {"difference bytes missing",
         MakePatch(4, PatchStreamBuilder().control(4, 0, 0).bytes({1, 2}).stream()), "bspatch failed"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PatchRun run = Apply(oldBytes, c.patch);
        EXPECT_FALSE(run.ok);
        EXPECT_EQ(run.err, std::string(c.message) + "\n");
        EXPECT_FALSE(run.newArchive) << "no new archive before the patch is complete";
        EXPECT_EQ(run.out, "");
    }
}

TEST(ApplyBsdiffPatchTest, AcceptsNegativeZeroAndIgnoresBytesAfterTheLastStep) {
    const Bytes oldBytes = BytesOf("abc");
    // Stream: one step giving "abc" + "d", then a stray step the patch never needs.
    PatchStreamBuilder stream;
    // The patch is done once 4 bytes are out. The stray step asks for 100 + 100 more with only 50
    // bytes behind it, so acting on it would fail the patch. The text appended below lies outside
    // the bzip2 stream instead.
    stream.step({0, 0, 0}, BytesOf("d"), 0).control(100, 100, 100).bytes(Bytes(50, 9));
    Bytes patch = MakePatch(4, stream.stream());
    const Bytes garbage = BytesOf("trailing bytes after the bzip2 stream");
    patch.insert(patch.end(), garbage.begin(), garbage.end());
    PatchRun run = Apply(oldBytes, patch);
    ASSERT_TRUE(run.ok) << run.err;
    EXPECT_EQ(*run.newArchive, BytesOf("abcd"));

    Bytes emptyPatch = MakePatchHeader(0);
    // Byte 23 is the last of the size field, bytes 16 to 23, and so carries its sign bit.
    emptyPatch[23] = 0x80;  // size -0
    const Bytes stray = Bzip2(BytesOf("never read"));
    emptyPatch.insert(emptyPatch.end(), stray.begin(), stray.end());
    run = Apply(oldBytes, emptyPatch);
    ASSERT_TRUE(run.ok) << run.err;
    EXPECT_EQ(*run.newArchive, Bytes{});
}

TEST(ApplyBsdiffPatchTest, ReportsMissingFiles) {
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    // Both inputs are present and usable, so each call below fails only for the one path changed
    // in it.
    WriteBytes(root / "patch.diff", MakePatch(0, {}));
    WriteText(root / "old.zip", "x");
    const std::string missing = (root / "missing").string();
    const std::string newPath = (root / "new.zip").string();

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ApplyBsdiffPatch((root / "old.zip").string(), missing, newPath));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to open patch file: " + missing + "\n");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ApplyBsdiffPatch(missing, (root / "patch.diff").string(), newPath));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to open file: " + missing + "\n");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(ApplyBsdiffPatch((root / "old.zip").string(), (root / "patch.diff").string(),
                                  (root / "no-such-folder" / "new.zip").string()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to create new file: " + (root / "no-such-folder" / "new.zip").string() + "\n");
    EXPECT_FALSE(fs::exists(newPath));
}

}  // namespace
