/*
 * Checks the MD5 code on three levels: the Md5 class on text and random bytes, FileMd5Hex on real
 * files, and DigestsEqual on pairs of hex strings. Expected digests are literals or come from
 * QCryptographicHash, so no expectation rests on the code under test. Data is fed through update
 * in one or more calls, then finish closes the digest and toHex makes it text. Random inputs come
 * from fixed seeds, so a failure repeats on the next run.
 */
#include "diff/src/file_digest.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QTemporaryDir>

#include <random>

#include "diff/test/support/fixtures.h"

using namespace diff;
using namespace diff_test;

namespace {

std::string Md5Text(const std::string& text) {
    Md5 md5;
    md5.update(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    return Md5::toHex(md5.finish());
}

TEST(Md5Test, Rfc1321TestSuite) {
    struct Case {
        const char* input;
        const char* digest;
    };
    constexpr Case kCases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(Md5Text(c.input), c.digest);
    }
}

// Lengths around the padding boundaries (one or two final blocks), fed whole and in
// uneven pieces, against an independent implementation.
TEST(Md5Test, PaddingBoundariesAndSplitUpdates) {
    // Padding adds one marker byte and an 8-byte length. 55 bytes give 55 + 9 = 64, exactly one
    // block; 56 give 65 and spill into a second. 119 and 120 do the same one block later.
    for (std::size_t length : {1u, 55u, 56u, 57u, 63u, 64u, 65u, 119u, 120u, 127u, 128u, 1000u, 65537u}) {
        SCOPED_TRACE(length);
        const Bytes data = RandomBytes(length, static_cast<std::uint32_t>(length));
        const QByteArray expected =
            QCryptographicHash::hash(
                QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(length)),
                QCryptographicHash::Md5)
                .toHex();
        Md5 whole;
        whole.update(data.data(), data.size());
        EXPECT_EQ(Md5::toHex(whole.finish()), expected.toStdString());

        Md5 pieces;
        std::size_t offset = 0;
        // Pieces grow 1, 4, 13, 40, 121, so they start and end at odd places inside a block. For
        // length 65 the calls take 1, 4, 13 and 40 bytes, then the 7 left over.
        for (std::size_t piece = 1; offset < length; piece = piece * 3 + 1) {
            const std::size_t take = std::min(piece, length - offset);
            pieces.update(data.data() + offset, take);
            offset += take;
        }
        EXPECT_EQ(Md5::toHex(pieces.finish()), expected.toStdString());
    }
}

// Random lengths and random piece sizes, each against the independent digest: every
// step of a block shows in the result, so any slip in one of them fails here.
TEST(Md5Test, MatchesAnIndependentDigestOnManyRandomInputs) {
    std::mt19937 random(20261220);
    for (int round = 0; round < 300; ++round) {
        // The first 250 rounds stay below 600 bytes, zero included; the last 50 reach up to
        // 299999.
        const std::size_t length = random() % (round < 250 ? 600 : 300000);
        SCOPED_TRACE("round " + std::to_string(round) + ", length " + std::to_string(length));
        // Length, data seed and piece sizes are drawn from one generator, so adding or moving a
        // draw changes every later input.
        const Bytes data = RandomBytes(length, random());
        const std::string expected =
            QCryptographicHash::hash(
                QByteArray(reinterpret_cast<const char*>(data.data()), qsizetype(length)),
                QCryptographicHash::Md5)
                .toHex()
                .toStdString();
        Md5 md5;
        for (std::size_t offset = 0; offset < length;) {
            // Adding 1 gives pieces of 1 to 200 bytes; a zero piece would not advance the offset.
            const std::size_t take = std::min<std::size_t>(random() % 200 + 1, length - offset);
            md5.update(data.data() + offset, take);
            offset += take;
        }
        // ASSERT ends the test at the first bad round, and the trace names that round and its
        // length.
        ASSERT_EQ(Md5::toHex(md5.finish()), expected);
    }
}

TEST(FileMd5HexTest, DigestsFilesAndReportsUnreadableOnes) {
    QTemporaryDir dir;
    const std::filesystem::path root = dir.path().toStdString();
    WriteText(root / "empty", "");
    WriteText(root / "abc", "abc");
    // An empty file has a real digest, which keeps it apart from the empty string returned for a
    // file that cannot be opened.
    EXPECT_EQ(FileMd5Hex((root / "empty").string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(FileMd5Hex((root / "abc").string()), "900150983cd24fb0d6963f7d28e17f72");

    const std::string missing = (root / "missing").string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(FileMd5Hex(missing), "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to open file: " + missing + "\n");
}

TEST(DigestsEqualTest, ComparesExactlyAndNeverMatchesAnEmptyDigest) {
    struct Case {
        const char* expected;
        const char* computed;
        bool equal;
    };
    // Upper case, a space at either end and a digest of 31 digits all count as different: nothing
    // is folded or trimmed before the comparison.
    constexpr Case kCases[] = {
        {"900150983cd24fb0d6963f7d28e17f72", "900150983cd24fb0d6963f7d28e17f72", true},
        {"900150983CD24FB0D6963F7D28E17F72", "900150983cd24fb0d6963f7d28e17f72", false},
        {" 900150983cd24fb0d6963f7d28e17f72", "900150983cd24fb0d6963f7d28e17f72", false},
        {"900150983cd24fb0d6963f7d28e17f72 ", "900150983cd24fb0d6963f7d28e17f72", false},
        {"900150983cd24fb0d6963f7d28e17f7", "900150983cd24fb0d6963f7d28e17f72", false},
        {"", "", false},  // an unreadable archive must not pass an empty expectation
        {"", "900150983cd24fb0d6963f7d28e17f72", false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.expected) + " vs " + c.computed);
        EXPECT_EQ(DigestsEqual(c.expected, c.computed), c.equal);
    }
}

}  // namespace
