#include "pos_module/src/receipt/escpos/escpos_text_layout.h"

#include "pos_module/src/receipt/escpos/escpos_text_encoding.h"

#include <QList>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <numeric>

namespace pos_module::escpos {

namespace {

// East Asian scripts and emoji, which take two cells where they print as a picture too.
bool isWidePicture(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F000 && c <= 0x1FAFF) ||
           (c >= 0x20000 && c <= 0x3FFFD);
}

// A double-byte (GBK) character takes two cells. A character the code pages lack prints in a
// picture of its line, in a proportional font: a letter (Arabic, Hebrew, Thai ...) takes one cell,
// a mark drawn over its letter none.
int codePointCells(char32_t codePoint) {
    if (codePoint <= 0xFF) return 1;
    if (codePagesHold(codePoint) || isWidePicture(codePoint)) return 2;
    const auto category = QChar::category(codePoint);
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing) return 0;
    return 1;
}

// Code point by code point without a copy; an unpaired surrogate counts as a code point of its own.
int viewWidth(QStringView text) {
    int cells = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        char32_t codePoint = text[at].unicode();
        if (text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(text[at], text[at + 1]);
            ++at;
        }
        cells += codePointCells(codePoint);
    }
    return cells;
}

// The blanks that part a text's words: space, tab, line and page breaks.
bool isWordBreak(QChar c) {
    return c.unicode() == u' ' || (c.unicode() >= 0x09 && c.unicode() <= 0x0D);
}

// The widths of a text's words, in cells. Parted by hand: a pattern compiled for each cell was
// most of a receipt's time.
template <class EachWidth>
void forEachWordWidth(QStringView text, EachWidth&& each) {
    qsizetype start = 0;
    while (start < text.size()) {
        while (start < text.size() && isWordBreak(text[start])) ++start;
        qsizetype end = start;
        while (end < text.size() && !isWordBreak(text[end])) ++end;
        if (end > start) each(viewWidth(text.mid(start, end - start)));
        start = end;
    }
}

QString trimmedRight(QStringView text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1].isSpace()) --end;
    return text.left(end).toString();
}

QString trimmedLeft(QStringView text) {
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace()) ++start;
    return text.mid(start).toString();
}

// The length in code units of the longest prefix of `text` that fits `width` cells, at least one
// code point.
qsizetype fittingPrefix(QStringView text, int width) {
    qsizetype end = 0;
    int cells = 0;
    while (end < text.size()) {
        const bool pair =
            text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate();
        const char32_t codePoint =
            pair ? QChar::surrogateToUcs4(text[end], text[end + 1]) : text[end].unicode();
        const qsizetype next = end + (pair ? 2 : 1);
        cells += codePointCells(codePoint);
        if (cells > width && end > 0) break;
        end = next;
        if (cells > width) break;
    }
    return end;
}

void wrapPiece(QString piece, int width, std::vector<QString>& lines) {
    if (piece.isEmpty()) {
        lines.emplace_back();
        return;
    }
    while (!piece.isEmpty()) {
        const qsizetype cut = fittingPrefix(piece, width);
        QString head = piece.left(cut);
        QString rest = piece.mid(cut);
        if (!rest.isEmpty() && rest[0].isSpace() && !trimmedRight(head).isEmpty()) {
            // the line ends at a word's end: the blanks after it go with the break
            head = trimmedRight(head);
            rest = trimmedLeft(rest);
        } else if (!rest.isEmpty()) {
            qsizetype blank = head.size() - 1;
            while (blank >= 0 && !head[blank].isSpace()) --blank;
            if (blank > 0) {
                const QString softHead = trimmedRight(QStringView(head).left(blank));
                if (!softHead.isEmpty()) {
                    rest = trimmedLeft(QString(QStringView(head).mid(blank).toString() + rest));
                    head = softHead;
                }
            }
        }
        lines.push_back(head);
        piece = rest;
    }
}

QString blanks(int count) {
    return QString(std::max(0, count), QLatin1Char(' '));
}

QString fitted(const QString& text, int width, ReceiptTableCellAlignment alignment) {
    const int fill = std::max(0, width - displayWidth(text));
    switch (alignment) {
        case ReceiptTableCellAlignment::right:
            return blanks(fill) + text;
        case ReceiptTableCellAlignment::center:
            return blanks(fill / 2) + text + blanks(fill - fill / 2);
        case ReceiptTableCellAlignment::left:
            break;
    }
    return text + blanks(fill);
}

// The cells a row of `count` columns has for text, one blank between columns.
int tableTextWidth(int count, int charsPerLine) {
    return std::min(std::max(charsPerLine - (count - 1), count), charsPerLine);
}

}  // namespace

int displayWidth(const QString& text) {
    return viewWidth(text);
}

bool containsWideChars(const QString& text) {
    const auto codePoints = QStringView(text).toUcs4();
    return std::any_of(codePoints.begin(), codePoints.end(), [](char32_t c) { return c > 0xFF; });
}

std::vector<QString> wrapText(const QString& text, int width) {
    std::vector<QString> lines;
    for (const auto& piece : text.split(QLatin1Char('\n'))) wrapPiece(piece, width, lines);
    return lines;
}

int longestWordWidth(const QString& text) {
    int longest = 0;
    forEachWordWidth(text, [&longest](int width) { longest = std::max(longest, width); });
    return longest;
}

std::vector<QString> keyValueLines(const QString& label, int leftWidth, const QString& value,
                                   int charsPerLine) {
    const int leftMax = std::clamp(charsPerLine - 2, 1, std::max(1, charsPerLine - 1));
    int left = std::clamp(leftWidth, 1, leftMax);
    // a value too wide for its column that fits beside the label whole takes the cells the label
    // leaves: a date is not cut after its day
    const int labelWidth = displayWidth(label);
    const int valueWidth = displayWidth(value);
    if (!value.contains(QLatin1Char('\n')) && !label.contains(QLatin1Char('\n')) &&
        valueWidth > charsPerLine - left - 1 && labelWidth >= 1 &&
        labelWidth + 1 + valueWidth <= charsPerLine)
        left = std::min(left, labelWidth);
    const int right = charsPerLine - left - 1;
    const auto labelLines = wrapText(label, left);
    const auto valueLines = wrapText(value, right);
    std::vector<QString> lines;
    const size_t count = std::max(labelLines.size(), valueLines.size());
    for (size_t i = 0; i < count; ++i) {
        const QString l = i < labelLines.size() ? labelLines[i] : QString();
        const QString r = i < valueLines.size() ? valueLines[i] : QString();
        lines.push_back(l + blanks(left - displayWidth(l)) + QLatin1Char(' ') +
                        blanks(right - displayWidth(r)) + r);
    }
    return lines;
}

std::vector<int> tableColumnWidths(const std::vector<int>& flexes, int available,
                                   const std::vector<int>& longestWords) {
    auto widths = flexColumnWidths(flexes, available);
    if (longestWords.size() != widths.size()) return widths;
    // a column narrower than its longest word takes cells from the one with the most to spare above
    // its own longest word, so that no column's word is cut for another's
    for (size_t i = 0; i < widths.size(); ++i) {
        while (widths[i] < longestWords[i]) {
            size_t donor = widths.size();
            int spare = 0;
            for (size_t j = 0; j < widths.size(); ++j) {
                const int room = widths[j] - std::max(longestWords[j], 1);
                if (j != i && room > spare) {
                    donor = j;
                    spare = room;
                }
            }
            if (donor == widths.size()) break;
            --widths[donor];
            ++widths[i];
        }
    }
    return widths;
}

std::vector<int> tableWidths(const std::vector<std::vector<ReceiptTableCellNode>>& rows, int charsPerLine) {
    if (rows.empty() || rows.front().empty()) return {};
    const auto& first = rows.front();
    std::vector<int> flexes;
    for (const auto& cell : first) flexes.push_back(cell.flex);
    const int available = tableTextWidth(int(first.size()), charsPerLine);
    // the longest word of a column no wider than `room`
    const auto longestWithin = [&](size_t column, int room) {
        int longest = 0;
        for (const auto& row : rows) {
            if (row.size() != first.size()) continue;
            forEachWordWidth(row[column].text, [&](int width) {
                if (width <= room) longest = std::max(longest, width);
            });
        }
        return longest;
    };
    std::vector<int> longest(first.size(), 0);
    for (size_t i = 0; i < first.size(); ++i) longest[i] = longestWithin(i, available);
    // words that cannot all be whole: the column of the widest gives way, to its longest word that
    // still fits beside the others' (a figure is kept whole before a long name)
    for (int sum = std::accumulate(longest.begin(), longest.end(), 0); sum > available;
         sum = std::accumulate(longest.begin(), longest.end(), 0)) {
        const auto widest = size_t(std::max_element(longest.begin(), longest.end()) - longest.begin());
        longest[widest] =
            longestWithin(widest, std::min(longest[widest] - 1, available - (sum - longest[widest])));
    }
    return tableColumnWidths(flexes, available, longest);
}

std::vector<int> flexColumnWidths(const std::vector<int>& flexes, int available) {
    std::vector<int> widths(flexes.size(), 1);
    if (flexes.empty()) return widths;
    const long long total = std::accumulate(flexes.begin(), flexes.end(), 0LL);
    // The builder never makes flexes adding up to nothing; such a row is shared out evenly.
    for (size_t i = 0; i < flexes.size(); ++i) {
        const long long share = total > 0 ? flexes[i] * static_cast<long long>(available) / total : 0;
        widths[i] = int(std::clamp<long long>(share, 1, std::max(1, available)));
    }
    int sum = std::accumulate(widths.begin(), widths.end(), 0);
    for (size_t i = 0; sum < available; i = (i + 1) % widths.size(), ++sum) ++widths[i];
    while (sum > available) {
        auto it = std::find_if(widths.rbegin(), widths.rend(), [](int w) { return w > 1; });
        if (it == widths.rend()) break;
        --*it;
        --sum;
    }
    return widths;
}

std::vector<QString> tableRowLines(const std::vector<ReceiptTableCellNode>& cells, int charsPerLine) {
    return tableRowLines(cells, tableWidths({cells}, charsPerLine), charsPerLine);
}

std::vector<QString> tableRowLines(const std::vector<ReceiptTableCellNode>& cells,
                                   const std::vector<int>& widthsOfTable, int charsPerLine) {
    if (cells.empty()) return {};
    // a row of another shape than its table's is laid out on its own
    const auto widths =
        widthsOfTable.size() == cells.size() ? widthsOfTable : tableWidths({cells}, charsPerLine);
    std::vector<std::vector<QString>> columns;
    size_t height = 1;
    for (size_t i = 0; i < cells.size(); ++i) {
        columns.push_back(wrapText(cells[i].text, widths[i]));
        height = std::max(height, columns.back().size());
    }
    std::vector<QString> lines;
    for (size_t k = 0; k < height; ++k) {
        QString line;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) line += QLatin1Char(' ');
            const QString text = k < columns[i].size() ? columns[i][k] : QString();
            line += fitted(text, widths[i], cells[i].alignment);
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace pos_module::escpos
