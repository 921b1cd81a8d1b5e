/*
 * Walks the bytes once from the front, matching one known command at each step, and gathers the
 * rows of all bands in one list. The picture is drawn after the last byte has been read, because
 * its width may come from the print area command or from the bands. The first problem ends the run
 * with the error set and the picture still null.
 */
#include "pos_module/test/escpos_raster_decoder.h"

namespace pos_module::testing {

namespace {

// Low byte first: 40 02 gives 0x40 + 2 * 256 = 576. The caller must have checked that both bytes
// exist.
int rasterWord(const QByteArray& bytes, qsizetype at) {
    return int(uchar(bytes[at])) | int(uchar(bytes[at + 1])) << 8;
}

}  // namespace

EscPosRasterDocument decodeEscPosRaster(const QByteArray& bytes) {
    EscPosRasterDocument doc;
    const auto fail = [&](qsizetype at, const char* what) {
        doc.error = QStringLiteral("%1 at offset %2").arg(QString::fromLatin1(what)).arg(at);
        return doc;
    };
    if (!bytes.startsWith(QByteArray("\x1B\x40", 2))) return fail(0, "no initialise");
    qsizetype at = 2;
    std::vector<std::vector<uchar>> rows;
    int widthBytes = 0;
    while (at < bytes.size()) {
        const auto has = [&](qsizetype n) { return at + n <= bytes.size(); };
        const uchar a = uchar(bytes[at]);
        // A lone last byte leaves b at 0, which matches no command, so it ends as an unknown byte,
        // as does a command cut short.
        const uchar b = has(2) ? uchar(bytes[at + 1]) : 0;
        if (a == 0x1D && b == 0x4C && has(4)) {
            doc.leftMargin = rasterWord(bytes, at + 2);
            at += 4;
        } else if (a == 0x1D && b == 0x57 && has(4)) {
            doc.printAreaWidth = rasterWord(bytes, at + 2);
            at += 4;
        } else if (a == 0x1D && b == 0x76 && has(8)) {
            if (uchar(bytes[at + 2]) != 0x30 || uchar(bytes[at + 3]) != 0x00) return fail(at, "raster mode");
            const EscPosRasterBand band{rasterWord(bytes, at + 4), rasterWord(bytes, at + 6)};
            at += 8;
            if (!has(qsizetype(band.bytesPerRow) * band.rows)) return fail(at, "short band");
            widthBytes = band.bytesPerRow;
            for (int r = 0; r < band.rows; ++r) {
                rows.emplace_back(bytes.begin() + at, bytes.begin() + at + band.bytesPerRow);
                at += band.bytesPerRow;
            }
            doc.bands.push_back(band);
        } else if (a == 0x1B && b == 0x64 && has(3)) {
            doc.feedLines = uchar(bytes[at + 2]);
            at += 3;
        } else if (a == 0x1D && b == 0x56 && has(3)) {
            doc.cutMode = uchar(bytes[at + 2]);
            at += 3;
        } else {
            return fail(at, "unknown byte");
        }
    }
    const int width = doc.printAreaWidth > 0 ? doc.printAreaWidth : widthBytes * 8;
    // Dots past the width would be dropped unseen while drawing, so they are an error here; in
    // this message the number is a row, not a byte offset.
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = width; x < int(rows[y].size()) * 8; ++x)
            if (rows[y][size_t(x / 8)] & (0x80 >> (x % 8)))
                return fail(qsizetype(y), "ink beyond the width in row");
    doc.picture = QImage(width, int(rows.size()), QImage::Format_RGB32);
    doc.picture.fill(Qt::white);
    for (size_t y = 0; y < rows.size(); ++y)
        for (int x = 0; x < width && x / 8 < int(rows[y].size()); ++x)
            if (rows[y][size_t(x / 8)] & (0x80 >> (x % 8))) doc.picture.setPixel(x, int(y), qRgb(0, 0, 0));
    return doc;
}

}  // namespace pos_module::testing
