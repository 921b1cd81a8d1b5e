#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace core_module {

enum class PlutoColumnFrozen { none, start, end };
// How the grid sizes its columns: as given, or scaled together to fill the grid's width.
enum class PlutoAutoSizeMode { none, scale };

// One row of the grid: a text per field and the mark the grid paints in the marked-row colour.
// The view and the grid hold the same row objects, so either may set the mark.
struct PlutoRow {
    QMap<QString, QString> cells;
    bool checked = false;
};
using PlutoRowRef = std::shared_ptr<PlutoRow>;

class PlutoColumn;

// What a column's renderer is given for one cell.
struct PlutoColumnRendererContext {
    const PlutoColumn& column;
    int rowIdx;
    const PlutoRow& row;
    QString value;
};

// A column of the grid. The grid shows the text of the row's cell under `field`, or the
// element `renderer` builds for it (made only while its row is in view).
class PlutoColumn {
public:
    struct Params {
        QString title;
        QString field;
        PlutoColumnFrozen frozen = PlutoColumnFrozen::none;
        std::function<QWidget*(const PlutoColumnRendererContext&)> renderer;
        std::optional<int> flex;  // a PlutoColumnPro's share of the free width
        qreal width = 200;
        bool hide = false;
    };

    explicit PlutoColumn(Params params) : params_(std::move(params)) {}
    virtual ~PlutoColumn() = default;

    const QString& title() const { return params_.title; }
    const QString& field() const { return params_.field; }
    PlutoColumnFrozen frozen() const { return params_.frozen; }
    const auto& renderer() const { return params_.renderer; }
    qreal width() const { return params_.width; }
    void setWidth(qreal width) { params_.width = width; }
    bool hide() const { return params_.hide; }
    void setHide(bool hide) { params_.hide = hide; }

protected:
    const Params& params() const { return params_; }

private:
    Params params_;
};

// A column that takes a `flex` share of the width the fixed-width columns leave.
class PlutoColumnPro : public PlutoColumn {
public:
    using Params = PlutoColumn::Params;

    explicit PlutoColumnPro(Params params) : PlutoColumn(std::move(params)) {}

    const std::optional<int>& flex() const { return params().flex; }
};

// Columns are shared objects: the view changes their widths and the grid sees them. Two lists
// are equal when they hold the same objects.
using PlutoColumnRef = std::shared_ptr<PlutoColumn>;
using PlutoColumnList = QList<PlutoColumnRef>;

// One flex column of a desk table: its field, title, share of the free width and cell.
struct PlutoFlexColumn {
    const char* field;
    QString title;
    int flex;
    std::function<QWidget*(const PlutoColumnRendererContext&)> renderer;
};

// The columns in their order, each a PlutoColumnPro taking its flex share.
PlutoColumnList plutoFlexColumns(const std::vector<PlutoFlexColumn>& columns);

// The narrowest a flex column gets when the fixed columns leave no room for it.
constexpr qreal kPlutoFlexMinWidth = 80;

// Gives every shown flex column its share of (maxWidth - widths of the other columns); hidden
// flex columns keep their width. Without maxWidth the flex columns keep their own widths.
void computeFlexColumnWidths(const PlutoColumnList& columns, std::optional<qreal> maxWidth);

// One grid row per record: a cell per key of the record, its value as text when some column
// shows that key, else empty.
QList<PlutoRowRef> makePlutoRows(const PlutoColumnList& columns, const QList<QVariantMap>& rows);

}  // namespace core_module
