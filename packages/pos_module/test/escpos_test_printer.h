#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

// A small ESC/POS printer for the tests: it knows the receipt renderer's commands only and stops at
// the first byte it does not know.
namespace pos_module::testing {

struct EscPosTestStyle {
    int align = 0;  // 0 left, 1 centre, 2 right
    bool bold = false;
    int font = 0;  // 0 A, 1 B
    int width = 1;
    int height = 1;

    bool operator==(const EscPosTestStyle&) const = default;
};

struct EscPosTestLine {
    QString text;
    int cells = 0;  // at the line's character width
    EscPosTestStyle style;
    int positionCommands = 0;
};

struct EscPosTestImage {
    int width = 0;
    int height = 0;
    int align = 0;
    std::vector<bool> black;  // row by row

    bool at(int x, int y) const { return black[size_t(y) * size_t(width) + size_t(x)]; }
};

struct EscPosTestQr {
    QByteArray data;
    int moduleSize = 0;
};

struct EscPosTestFeed {
    int lines = 0;
};

using EscPosTestItem = std::variant<EscPosTestLine, EscPosTestImage, EscPosTestQr, EscPosTestFeed>;

struct EscPosPrintout {
    int widthDots = 0;
    std::vector<EscPosTestItem> items;
    bool cut = false;
    std::optional<QString> error;  // the first byte the printer did not take

    std::vector<EscPosTestLine> lines() const;
    std::vector<EscPosTestImage> images() const;
    std::vector<EscPosTestQr> qrCodes() const;
};

EscPosPrintout replayEscPos(const QByteArray& bytes);

// The printout as a picture of the paper: text grid, images and QR places.
QImage drawEscPosPrintout(const EscPosPrintout& printout);

}  // namespace pos_module::testing
