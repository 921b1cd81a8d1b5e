#pragma once

class QGridLayout;
class QString;
class QVBoxLayout;
class QWidget;

namespace erp_module {

// The frame of the more pages on the page's grey: the "More" app bar with its one action, over a
// transparent scrolled body of the given name.
struct MorePageFrame {
    QVBoxLayout* column = nullptr;  // the bar and the scroll; what stands below them goes here
    QVBoxLayout* body = nullptr;    // the scrolled content
};
MorePageFrame buildMorePageFrame(QWidget* page, QWidget* barAction, const QString& bodyName);

// The tiles of the more pages stand four to a row in columns of one width, 16 px between rows; the
// tile of `index` goes by placeMoreTile.
QGridLayout* moreTileGrid(QWidget* parent = nullptr);
void placeMoreTile(QGridLayout* grid, QWidget* tile, int index);
// The white card round a panel of tiles, 16 px in from the page's sides.
QWidget* moreTileCard(QWidget* content);

}  // namespace erp_module
