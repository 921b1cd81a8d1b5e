#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

// Reads an ESC/POS raster document back: the set-up, the GS v 0 bands and the closing feed and
// cut, into a picture. Anything else is an error that names the offset.
namespace pos_module::testing {

struct EscPosRasterBand {
    int bytesPerRow = 0;
    int rows = 0;
};

struct EscPosRasterDocument {
    int printAreaWidth = -1;  // GS W
    int leftMargin = -1;      // GS L
    std::vector<EscPosRasterBand> bands;
    int feedLines = -1;  // ESC d
    int cutMode = -1;    // GS V
    QImage picture;      // Format_Mono-like: black ink as Qt::black on white, bands stacked
    std::optional<QString> error;
};

EscPosRasterDocument decodeEscPosRaster(const QByteArray& bytes);

}  // namespace pos_module::testing
