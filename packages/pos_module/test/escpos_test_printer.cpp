/*
 * Replays a printer byte stream into a list of typed items and can paint that list as a picture.
 * The replay keeps one cursor, the current style, the line being built and the last stored QR
 * data; each command reads from the cursor and moves it on. Text gathers in the open line until a
 * line feed turns it into an item, while images, QR codes and feeds are added at once. The first
 * failure stops the replay, and the items gathered so far are returned with the error. Painting
 * works from the finished printout alone, so it can be called at any later time.
 */
#include "pos_module/test/escpos_test_printer.h"

#include <QFont>
#include <QPainter>

#include <iconv.h>

#include <array>
#include <functional>

namespace pos_module::testing {

namespace {

// Turns one two-byte GBK character into text. On failure it gives a single U+FFFD, so the text
// still has one character for the two cells that character() counts.
QString escPosTestGbkText(uint8_t first, uint8_t second) {
    iconv_t cd = iconv_open("UTF-8", "GBK");
    if (cd == iconv_t(-1)) return QStringLiteral("\uFFFD");
    std::array<char, 2> in{char(first), char(second)};
    // Eight bytes are ample, as a GBK pair needs at most three in UTF-8.
    std::array<char, 8> out{};
    char* inPtr = in.data();
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const size_t done = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    // The handle is closed before the result is tested, so the failure path does not leak it.
    iconv_close(cd);
    if (done == size_t(-1)) return QStringLiteral("\uFFFD");
    // iconv lowers outLeft by what it wrote: with 5 of 8 bytes left, the first 3 are the
    // character.
    return QString::fromUtf8(out.data(), qsizetype(out.size() - outLeft));
}

// Used for one stream only: run() starts from the fresh cursor and state, and nothing resets them.
class EscPosTestReplay {
public:
    explicit EscPosTestReplay(const QByteArray& bytes) : bytes_(bytes) {}

    EscPosPrintout run() {
        while (pos_ < bytes_.size() && !out_.error) step();
        // Text or a position command still open here never met a line feed. An earlier error is
        // kept, as it names the real stopping place.
        if (!out_.error && (line_.positionCommands > 0 || !line_.text.isEmpty()))
            fail(QStringLiteral("a line without its line feed at the end"));
        return out_;
    }

private:
    // The cast keeps bytes from 0x80 up positive where char is signed. Past the end it gives 0, so
    // callers ask need() first to tell a missing byte from a real zero.
    uint8_t at(qsizetype i) const { return i < bytes_.size() ? uint8_t(bytes_[i]) : 0; }
    // Checks that n bytes counted from the cursor exist. On false the error is already set, and
    // the caller has only to return.
    bool need(qsizetype n) {
        if (pos_ + n <= bytes_.size()) return true;
        fail(QStringLiteral("a command cut short"));
        return false;
    }
    // The offset is the cursor at the time of the call, so most commands move the cursor only
    // after their checks and the message points at their first byte.
    void fail(const QString& what) { out_.error = QStringLiteral("%1 at offset %2").arg(what).arg(pos_); }

    void endLine() {
        // a bare line feed (the cut's) is paper moved on, not a printed line
        if (line_.positionCommands == 0 && line_.text.isEmpty()) {
            out_.items.emplace_back(EscPosTestFeed{1});
            return;
        }
        // The style is taken at the line feed, so one style covers the whole line, even if it
        // changed between characters.
        line_.style = style_;
        out_.items.emplace_back(line_);
        // Clearing the line also clears its position count, which the checks for an open line rely
        // on.
        line_ = {};
    }

    void step() {
        const uint8_t b = at(pos_);
        if (b == 0x0A) {
            endLine();
            ++pos_;
        } else if (b == 0x1B) {
            esc();
        } else if (b == 0x1D) {
            gs();
        } else if (b == 0x1C) {
            fs();
        } else if (b >= 0x20) {
            character();
        } else {
            fail(QStringLiteral("unknown byte 0x%1").arg(b, 2, 16, QLatin1Char('0')));
        }
    }

    // Adds one character and its cells. In double-byte mode a byte from 0x81 up takes the next
    // byte with it; outside that mode the byte's value is used as the code point.
    void character() {
        const uint8_t b = at(pos_);
        const int factor = style_.width;
        if (doubleByte_ && b >= 0x81) {
            if (!need(2)) return;
            line_.text += escPosTestGbkText(b, at(pos_ + 1));
            // At width 2 a double-byte character takes 4 cells and a plain one 2.
            line_.cells += 2 * factor;
            pos_ += 2;
            return;
        }
        line_.text += QChar(char16_t(b));
        line_.cells += factor;
        ++pos_;
    }

    void esc() {
        if (!need(2)) return;
        const uint8_t c = at(pos_ + 1);
        switch (c) {
            case 0x40:
                // The reset covers style and character mode; the open line, paper width and stored
                // QR data stay as they are.
                style_ = {};
                doubleByte_ = false;
                pos_ += 2;
                return;
            case 0x24:
                if (!need(4)) return;
                if (at(pos_ + 2) != 0 || at(pos_ + 3) != 0) return fail(QStringLiteral("position not 0"));
                // Counting the command marks the line as begun, so a line feed right after it
                // gives an empty printed line and not a feed.
                ++line_.positionCommands;
                pos_ += 4;
                return;
            case 0x61:
            case 0x45:
            case 0x4D:
            case 0x64:
                if (!need(3)) return;
                // If the value is refused, the cursor still moves on below, but the error already
                // holds the command's own offset.
                argument(c, at(pos_ + 2));
                pos_ += 3;
                return;
            default:
                fail(QStringLiteral("unknown ESC 0x%1").arg(c, 2, 16, QLatin1Char('0')));
        }
    }

    void argument(uint8_t command, uint8_t n) {
        if (command == 0x61) {
            if (n < 0x30 || n > 0x32) return fail(QStringLiteral("bad alignment"));
            // The values 0x30 to 0x32 become 0 to 2, the numbering that escPosLeft() expects.
            style_.align = n - 0x30;
        } else if (command == 0x45) {
            if (n > 1) return fail(QStringLiteral("bad weight"));
            style_.bold = n == 1;
        } else if (command == 0x4D) {
            if (n > 1) return fail(QStringLiteral("bad font"));
            style_.font = n;
        } else {
            // A feed goes straight into the items, so inside an open line it would land ahead of
            // text that came before it.
            if (line_.positionCommands > 0 || !line_.text.isEmpty())
                return fail(QStringLiteral("feed inside a line"));
            out_.items.emplace_back(EscPosTestFeed{n});
        }
    }

    void fs() {
        if (!need(2)) return;
        const uint8_t c = at(pos_ + 1);
        if (c != 0x2E && c != 0x26)
            return fail(QStringLiteral("unknown FS 0x%1").arg(c, 2, 16, QLatin1Char('0')));
        doubleByte_ = c == 0x26;
        pos_ += 2;
    }

    void gs() {
        if (!need(2)) return;
        const uint8_t c = at(pos_ + 1);
        if (c == 0x4C || c == 0x57) {
            if (!need(4)) return;
            // Low byte first: 0x40 then 0x02 gives 64 + 512 = 576.
            const int value = at(pos_ + 2) | (at(pos_ + 3) << 8);
            if (c == 0x4C && value != 0) return fail(QStringLiteral("left margin not 0"));
            if (c == 0x57) out_.widthDots = value;
            pos_ += 4;
        } else if (c == 0x21) {
            if (!need(3)) return;
            const uint8_t n = at(pos_ + 2);
            // Each half of the byte holds a factor less one, so 0x11 gives double width and double
            // height, and 0 gives normal size.
            style_.width = (n >> 4) + 1;
            style_.height = (n & 0x0F) + 1;
            pos_ += 3;
        } else if (c == 0x56) {
            if (!need(3)) return;
            if (at(pos_ + 2) != 0x30) return fail(QStringLiteral("not a full cut"));
            out_.cut = true;
            pos_ += 3;
        } else if (c == 0x76) {
            raster();
        } else if (c == 0x28) {
            qr();
        } else {
            fail(QStringLiteral("unknown GS 0x%1").arg(c, 2, 16, QLatin1Char('0')));
        }
    }

    void raster() {
        if (!need(8)) return;
        if (at(pos_ + 2) != 0x30 || at(pos_ + 3) != 0) return fail(QStringLiteral("bad raster mode"));
        const int widthBytes = at(pos_ + 4) | (at(pos_ + 5) << 8);
        const int height = at(pos_ + 6) | (at(pos_ + 7) << 8);
        // Moving past the header first lets need() measure the pixel data alone; an error for
        // short data therefore gives the offset where that data starts.
        pos_ += 8;
        // The product is widened before multiplying, as two 16-bit sizes can overflow an int.
        if (!need(qsizetype(widthBytes) * height)) return;
        EscPosTestImage image{.width = widthBytes * 8, .height = height, .align = style_.align, .black = {}};
        // Rows are whole bytes with the leftmost dot in the top bit: x = 10 reads byte 1 of the
        // row with mask 0x20.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < image.width; ++x)
                image.black.push_back(at(pos_ + qsizetype(y) * widthBytes + x / 8) & (0x80 >> (x % 8)));
        pos_ += qsizetype(widthBytes) * height;
        out_.items.emplace_back(std::move(image));
    }

    // Handles one QR function per call. Size and data are kept between calls, and the print
    // function adds an item from whatever was set last.
    void qr() {
        if (!need(8) || at(pos_ + 2) != 0x6B) return fail(QStringLiteral("unknown GS ("));
        // The length counts the bytes after itself, so the whole command is 5 + length. At least 3
        // leaves one parameter byte, which makes params[0] valid.
        const int length = at(pos_ + 3) | (at(pos_ + 4) << 8);
        if (length < 3 || at(pos_ + 5) != 0x31) return fail(QStringLiteral("bad QR command"));
        if (!need(5 + length)) return;
        const uint8_t fn = at(pos_ + 6);
        // A length of 5 gives 3 parameter bytes, of which the store function keeps the last 2 as
        // data.
        const QByteArray params = bytes_.mid(pos_ + 7, length - 2);
        if (fn == 0x43) {
            moduleSize_ = uint8_t(params[0]);
        } else if (fn == 0x45) {
            if (params != QByteArray("\x30", 1)) return fail(QStringLiteral("QR level not L"));
        } else if (fn == 0x50) {
            stored_ = params.mid(1);
        } else if (fn == 0x51) {
            out_.items.emplace_back(EscPosTestQr{stored_, moduleSize_});
        } else {
            return fail(QStringLiteral("unknown QR function"));
        }
        pos_ += 5 + length;
    }

    QByteArray bytes_;
    qsizetype pos_ = 0;
    EscPosPrintout out_;
    EscPosTestStyle style_;
    // The open line; it is empty again after each printed line.
    EscPosTestLine line_;
    bool doubleByte_ = false;
    QByteArray stored_;
    int moduleSize_ = 0;
};

// Copies out the items of one type in print order; the items of other types between them are
// dropped.
template <class T>
std::vector<T> escPosItemsOf(const std::vector<EscPosTestItem>& items) {
    std::vector<T> out;
    for (const auto& item : items)
        if (const auto* found = std::get_if<T>(&item)) out.push_back(*found);
    return out;
}

constexpr int kTestCellDots = 12;
constexpr int kTestLineDots = 24;

// Both the page height and the downward step in drawEscPosPrintout() come from here, so the page
// fits what is drawn.
int escPosItemHeight(const EscPosTestItem& item) {
    if (const auto* line = std::get_if<EscPosTestLine>(&item)) return kTestLineDots * line->style.height;
    if (const auto* image = std::get_if<EscPosTestImage>(&item)) return image->height;
    if (std::holds_alternative<EscPosTestQr>(item)) return 160;
    return kTestLineDots * std::get<EscPosTestFeed>(item).lines;
}

// On 576 dots, a width of 240 starts at 168 when centred and at 336 when set right.
int escPosLeft(int align, int width, int paper) {
    return align == 0 ? 0 : align == 1 ? (paper - width) / 2 : paper - width;
}

}  // namespace

std::vector<EscPosTestLine> EscPosPrintout::lines() const {
    return escPosItemsOf<EscPosTestLine>(items);
}
std::vector<EscPosTestImage> EscPosPrintout::images() const {
    return escPosItemsOf<EscPosTestImage>(items);
}
std::vector<EscPosTestQr> EscPosPrintout::qrCodes() const {
    return escPosItemsOf<EscPosTestQr>(items);
}

EscPosPrintout replayEscPos(const QByteArray& bytes) {
    return EscPosTestReplay(bytes).run();
}

QImage drawEscPosPrintout(const EscPosPrintout& printout) {
    // A printout that never set its width has 0 here and gets 576 dots, or 48 cells of 12.
    const int paper = printout.widthDots > 0 ? printout.widthDots : 576;
    // Eight dots of margin above the first item and eight below the last.
    int height = 16;
    for (const auto& item : printout.items) height += escPosItemHeight(item);
    QImage page(paper, height, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    int y = 8;
    for (const auto& item : printout.items) {
        if (const auto* line = std::get_if<EscPosTestLine>(&item)) {
            // The narrower font has cells of 9 dots, so 64 of them fit on 576.
            const int cell = line->style.font == 1 ? kTestCellDots * 3 / 4 : kTestCellDots;
            font.setPixelSize(18 * line->style.height * (line->style.font == 1 ? 3 : 4) / 4);
            font.setBold(line->style.bold);
            painter.setFont(font);
            // The cell count already includes the width factor, so it is not applied again.
            const int width = line->cells * cell;
            int x = escPosLeft(line->style.align, width, paper);
            // one glyph per cell, so the picture shows the column grid the printer uses
            for (const char32_t c : line->text.toUcs4()) {
                const int cells = (c > 0xFF ? 2 : 1) * line->style.width;
                painter.drawText(QRect(x, y, cells * cell, kTestLineDots * line->style.height),
                                 Qt::AlignCenter, QString::fromUcs4(&c, 1));
                x += cells * cell;
            }
        } else if (const auto* image = std::get_if<EscPosTestImage>(&item)) {
            const int left = escPosLeft(image->align, image->width, paper);
            for (int iy = 0; iy < image->height; ++iy)
                for (int ix = 0; ix < image->width; ++ix)
                    if (image->at(ix, iy) && left + ix < paper)
                        page.setPixel(left + ix, y + iy, qRgb(0, 0, 0));
        } else if (const auto* qr = std::get_if<EscPosTestQr>(&item)) {
            // The box stands for the code at a fixed size, centred whatever the alignment; 5 dots
            // above and below make up the 160 of its item height.
            const QRect box((paper - 150) / 2, y + 5, 150, 150);
            painter.drawRect(box);
            font.setPixelSize(12);
            painter.setFont(font);
            painter.drawText(box, Qt::AlignCenter | Qt::TextWordWrap,
                             QStringLiteral("QR\n") + QString::fromUtf8(qr->data));
        }
        y += escPosItemHeight(item);
    }
    return page;
}

}  // namespace pos_module::testing
