#include "pos_module/src/receipt/escpos/escpos_text_raster.h"

#include "core_module/src/helper/pdf_block.h"
#include "pos_module/src/receipt/escpos/escpos_text_layout.h"

#include <QPainter>
#include <QStringView>

#include <algorithm>
#include <cmath>
#include <vector>

namespace pos_module::escpos {

namespace {

// A run of the line between blanks of two or more, which the layout puts between columns: its
// first cell and the cells it takes.
struct TextRun {
    QString text;
    int firstCell = 0;
    int cells = 0;
};

std::vector<TextRun> textRuns(const QString& line) {
    std::vector<TextRun> runs;
    const QList<uint> codePoints = QStringView(line).toUcs4();
    int cell = 0;
    TextRun current;
    int blanks = 0;
    QString pendingBlanks;
    const auto close = [&] {
        if (!current.text.isEmpty()) runs.push_back(current);
        current = {};
    };
    for (const uint codePoint : codePoints) {
        const char32_t one[] = {char32_t(codePoint)};
        const QString character = QString::fromUcs4(one, 1);
        const int width = displayWidth(character);
        if (codePoint == ' ') {
            ++blanks;
            pendingBlanks += character;
        } else {
            if (blanks >= 2) close();
            if (current.text.isEmpty()) {
                current.firstCell = cell;
            } else {
                current.text += pendingBlanks;
            }
            current.text += character;
            current.cells = cell + width - current.firstCell;
            blanks = 0;
            pendingBlanks.clear();
        }
        cell += width;
    }
    close();
    return runs;
}

Qt::Alignment runAlignment(const TextRun& run, int lineCells, std::size_t runCount, EscPosAlign align) {
    // A single run keeps the line's alignment; in columns, the run that ends the line is the
    // right-aligned value.
    if (runCount == 1) {
        if (align == EscPosAlign::center) return Qt::AlignHCenter;
        if (align == EscPosAlign::right) return Qt::AlignRight;
    }
    if (runCount > 1 && run.firstCell + run.cells >= lineCells) return Qt::AlignRight;
    return Qt::AlignLeft;
}

}  // namespace

QImage textLineRaster(const QString& line, const EscPosStyle& style, int widthDots, const QString& family) {
    const bool small = style.font == EscPosFont::b;
    const int cellWidth = (small ? kFontBCellWidth : kFontACellWidth) * std::max(1, style.width);
    const int cellHeight = (small ? kFontBCellHeight : kFontACellHeight) * std::max(1, style.height);
    const int lineCells = std::max(1, widthDots / cellWidth);
    // the letters a little below the cell, as the printer's own font leaves room between lines
    const core_module::pdf_layout::PdfTextStyle textStyle{
        .color = Qt::black, .size = cellHeight * 0.8, .bold = style.bold};

    QImage image(widthDots, cellHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // a thermal dot is black or white: grey edges would print as holes in thin strokes
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const auto runs = textRuns(line);
    for (const auto& run : runs) {
        const auto alignment = runAlignment(run, lineCells, runs.size(), style.align);
        const core_module::pdf_layout::PdfText text(run.text, textStyle, alignment, family);
        const bool whole = runs.size() == 1 && alignment != Qt::AlignLeft;
        const double left = whole ? 0 : run.firstCell * cellWidth;
        const double room = whole ? widthDots : std::min(run.cells * cellWidth, widthDots - int(left));
        const double natural = text.naturalWidth() + 1;
        const double height = text.height(natural);
        // a run wider than its cells is narrowed to them, never cut or wrapped
        const double squeeze = natural > room ? room / natural : 1.0;
        const double width = squeeze < 1 ? natural : room;
        painter.save();
        painter.translate(left, std::max(0.0, (cellHeight - height) / 2));
        painter.scale(squeeze, 1);
        text.paint(painter, QRectF(0, 0, width, height));
        painter.restore();
    }
    painter.end();
    // the generator prints a dot where the grey is below 128: make every dot plainly one or other
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qGray(row[x]) < 160 ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
    }
    return image;
}

}  // namespace pos_module::escpos
