#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QVBoxLayout;
class QWidget;

namespace core_module {
class PageRouteInfo;
}

namespace data_module {
struct OrderDetailInfoList;
struct PromotionBundledItem;
}  // namespace data_module

namespace pos_module {

// The pieces the order and refund detail pages share.

// A narrow detail page's content under its bar, made afresh for every state: the loading indicator,
// or a scrolling list of named blocks; the texts it shows by label, for readers and tests.
class DetailPageContent {
public:
    // Its column goes into `layout`, taking the room left.
    void placeIn(QVBoxLayout* layout);
    // The loading indicator alone.
    void showLoading();
    // An empty list to fill with blocks.
    QVBoxLayout* startList();

    bool isLoadingShown() const { return loading_ != nullptr; }
    QVBoxLayout* list() const { return list_; }
    // The content's column, for a bar under the list.
    QVBoxLayout* column() const { return column_; }
    void addBlock(QWidget* widget, const QString& name);
    // A block shown inside another one.
    void nameBlock(const QString& name) { blocks_ << name; }
    const QStringList& blocks() const { return blocks_; }
    void setValue(const QString& label, const QString& value) { values_[label] = value; }
    // Empty when not shown.
    QString valueOf(const QString& label) const;

private:
    QVBoxLayout* restart();

    QVBoxLayout* body_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* loading_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QStringList blocks_;
    std::map<QString, QString> values_;
};

// A card of the given object name with rounded corners in the given background colour.
QWidget* detailCard(const QString& name, const QString& color);

// Replaces the page's content under the app bar with an empty column; `content` is the one shown.
QVBoxLayout* replaceDetailContent(QVBoxLayout* body, QWidget*& content);

// A scrolling list that takes the column's room; its cards go into the returned layout.
QVBoxLayout* addDetailScrollList(QVBoxLayout* column);

// The white card of the order's customer: the member icon and the name in at most two lines.
QWidget* detailCustomerCard(const QString& name, const std::string& customerName);

// The goods' 64 by 64 picture, with the serial mark at `markAt` for goods with serial numbers.
QWidget* detailLinePicture(const data_module::OrderDetailInfoList& line, QPoint markAt);

// The block of a promotion's items under its line: the add-on's price (asked for add-ons only) or
// the gift's notice first.
QWidget* detailPromotionItems(const QString& name, const QString& color,
                              const data_module::OrderDetailInfoList& line,
                              const std::vector<data_module::PromotionBundledItem>& items,
                              const std::function<QString()>& addOnPrice);

// A line's serial row: "Serial No.", the first of `serials` (not empty) in labels of at most
// `maxLines` lines (0: no limit) and an arrow; a tap pushes the serials' page through `push`.
QWidget* detailSerialRow(const QString& name, const QString& accessibleName, const QStringList& serials,
                         int maxLines, std::function<void(core_module::PageRouteInfo)> push);

}  // namespace pos_module
