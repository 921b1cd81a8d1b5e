#include "pos_module/src/receipt/render/receipt_pdf_node_renderer.h"

#include "pos_module/generated/l10n/pos_texts.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace pos_module {

namespace {

constexpr double kKeyValueGap = 10;
constexpr double kKeyValueInset = 0.35;
constexpr double kCellInsetX = 1.2;
constexpr double kCellInsetY = 0.45;
constexpr double kLogoHeight = 36;
constexpr double kQrSide = 48;

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

Qt::Alignment alignmentOf(ReceiptTableCellAlignment alignment) {
    switch (alignment) {
        case ReceiptTableCellAlignment::center:
            return Qt::AlignHCenter;
        case ReceiptTableCellAlignment::right:
            return Qt::AlignRight;
        default:
            return Qt::AlignLeft;
    }
}

PdfBlockPtr inset(double left, double top, double right, double bottom, PdfBlockPtr child) {
    return std::make_shared<PdfInset>(PdfInsets{left, top, right, bottom}, std::move(child));
}

PdfBlockPtr centered(PdfBlockPtr child) {
    return std::make_shared<ReceiptPdfCenter>(std::move(child));
}

PdfBlockPtr emptyBox() {
    return std::make_shared<PdfGap>(0, 0);
}

}  // namespace

ReceiptPdfNodeRenderer::ReceiptPdfNodeRenderer(ReceiptPdfRendererParams params)
    : params_(std::move(params)) {}

double ReceiptPdfNodeRenderer::sized(double enhanced, double normal) const {
    return (params_.enhanceSmallText ? enhanced : normal) * params_.textScale;
}

double ReceiptPdfNodeRenderer::defaultSize() const {
    return sized(6.5, 6.0);
}

PdfTextStyle ReceiptPdfNodeRenderer::textStyle(std::optional<QColor> color, std::optional<double> size,
                                               bool bold) const {
    return {.color = color.value_or(kText), .size = size.value_or(defaultSize()), .bold = bold};
}

PdfBlockPtr ReceiptPdfNodeRenderer::textBlock(QString text, PdfTextStyle style,
                                              Qt::Alignment alignment) const {
    return std::make_shared<PdfText>(std::move(text), std::move(style), alignment, params_.fontFamily);
}

PdfBlockPtr ReceiptPdfNodeRenderer::render(const ReceiptRenderNode& node) {
    return std::visit(Overloaded{
                          [this](const ReceiptPaymentGroupNode& n) { return paymentGroup(n); },
                          [this](const ReceiptTableNode& n) { return table(n); },
                          [this](const ReceiptDividerNode& n) { return divider(n); },
                          [this](const ReceiptKeyValueNode& n) { return keyValue(n); },
                          [this](const ReceiptTextNode& n) { return text(n); },
                          [this](const ReceiptQrCodeNode& n) { return qrCode(n); },
                          [this](const ReceiptCompanyLogoNode& n) { return companyLogo(n); },
                      },
                      node);
}

PdfBlockPtr ReceiptPdfNodeRenderer::keyValue(const ReceiptKeyValueNode& node) const {
    auto label =
        textBlock(node.label, textStyle(node.bold ? kDark : kText, std::nullopt, node.bold), Qt::AlignLeft);
    auto value = textBlock(node.value, textStyle(kText, std::nullopt, node.bold), Qt::AlignRight);
    const double labelWeight = node.style == ReceiptKeyValueStyle::balanced ? 1 : 0;
    auto row =
        std::make_shared<PdfRow>(std::vector<PdfRow::Part>{{std::move(label), labelWeight},
                                                           {std::make_shared<PdfGap>(kKeyValueGap, 0), 0},
                                                           {std::move(value), 1}},
                                 PdfRow::Alignment::top);
    return inset(0, kKeyValueInset, 0, kKeyValueInset, std::move(row));
}

PdfBlockPtr ReceiptPdfNodeRenderer::paymentGroup(const ReceiptPaymentGroupNode& node) const {
    std::vector<PdfBlockPtr> children;
    children.push_back(keyValue({.label = node.title,
                                 .value = node.time.value_or(QString()),
                                 .bold = false,
                                 .style = ReceiptKeyValueStyle::balanced}));
    for (const auto& line : node.lines) children.push_back(keyValue(line));
    return std::make_shared<PdfColumn>(std::move(children));
}

PdfBlockPtr ReceiptPdfNodeRenderer::divider(const ReceiptDividerNode&) const {
    // solid and dotted draw the same line
    return std::make_shared<ReceiptPdfDivider>(params_.dividerThickness, kText);
}

PdfBlockPtr ReceiptPdfNodeRenderer::tableCell(const ReceiptTableCellNode& cell, bool header) const {
    const auto style = header ? textStyle(kDark, std::nullopt, true) : textStyle();
    return inset(kCellInsetX, kCellInsetY, kCellInsetX, kCellInsetY,
                 textBlock(cell.text, style, alignmentOf(cell.alignment)));
}

double ReceiptPdfNodeRenderer::tableCellLeast(const ReceiptTableCellNode& cell, bool header) const {
    // a money, quantity or rate figure is kept whole on its line; a name and a heading may wrap
    // between their words
    if (!cell.wraps && !header) return tableCell(cell, header)->naturalWidth();
    double widest = 0;
    for (const auto& word : cell.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        widest = std::max(widest, tableCell({.text = word}, header)->naturalWidth());
    return widest;
}

PdfBlockPtr ReceiptPdfNodeRenderer::pdfTableRow(const std::vector<ReceiptTableCellNode>& cells,
                                                bool header) const {
    if (cells.empty()) return emptyBox();
    std::vector<PdfRow::Part> children;
    for (const auto& cell : cells)
        children.push_back({tableCell(cell, header), double(std::max(1, cell.flex))});
    return std::make_shared<PdfRow>(std::move(children), PdfRow::Alignment::center);
}

std::shared_ptr<const std::vector<ReceiptPdfTableColumn>> ReceiptPdfNodeRenderer::tableColumns(
    const ReceiptTableNode& node) const {
    const auto& first =
        node.header.empty() ? (node.rows.empty() ? node.header : node.rows.front().cells) : node.header;
    std::vector<ReceiptPdfTableColumn> columns;
    for (const auto& cell : first) columns.push_back({.flex = double(std::max(1, cell.flex))});
    const auto measure = [&](const std::vector<ReceiptTableCellNode>& cells, bool header) {
        if (cells.size() != columns.size()) return;
        for (size_t i = 0; i < cells.size(); ++i) {
            columns[i].wraps = columns[i].wraps || cells[i].wraps;
            columns[i].least = std::max(columns[i].least, tableCellLeast(cells[i], header));
        }
    };
    measure(node.header, true);
    for (const auto& row : node.rows) measure(row.cells, false);
    return std::make_shared<const std::vector<ReceiptPdfTableColumn>>(std::move(columns));
}

PdfBlockPtr ReceiptPdfNodeRenderer::tableRow(
    const std::vector<ReceiptTableCellNode>& cells, bool header,
    const std::shared_ptr<const std::vector<ReceiptPdfTableColumn>>& columns) const {
    if (cells.empty()) return emptyBox();
    // a row of its own shape shares its line by the flexes alone
    if (cells.size() != columns->size()) return pdfTableRow(cells, header);
    std::vector<PdfBlockPtr> blocks;
    for (const auto& cell : cells) blocks.push_back(tableCell(cell, header));
    return std::make_shared<ReceiptPdfTableRow>(std::move(blocks), columns);
}

PdfBlockPtr ReceiptPdfNodeRenderer::table(const ReceiptTableNode& node) const {
    std::vector<PdfBlockPtr> children;
    const auto columns = tableColumns(node);
    if (!node.header.empty()) children.push_back(tableRow(node.header, true, columns));
    const auto smallMuted = textStyle(kMuted, sized(6, 5.2));
    for (const auto& row : node.rows) {
        children.push_back(std::make_shared<PdfGap>(0, 1));
        children.push_back(tableRow(row.cells, false, columns));
        if (row.specification && !row.specification->isEmpty())
            children.push_back(inset(kCellInsetX, 0, kCellInsetX, kCellInsetY,
                                     textBlock(*row.specification, smallMuted, Qt::AlignLeft)));
        if (!row.serials.empty()) {
            const QString serials =
                pos_module::PosTexts::current().serial_no() + QStringLiteral(": ") +
                QStringList(row.serials.begin(), row.serials.end()).join(QStringLiteral(" / "));
            children.push_back(
                inset(kCellInsetX, 0.25, kCellInsetX, 0.25, textBlock(serials, smallMuted, Qt::AlignLeft)));
        }
        for (const auto& sub : row.subRows) children.push_back(text(sub));
    }
    return std::make_shared<PdfColumn>(std::move(children));
}

PdfBlockPtr ReceiptPdfNodeRenderer::text(const ReceiptTextNode& node) const {
    switch (node.role) {
        case ReceiptTextRole::company:
            return inset(
                0, 1, 0, 0,
                centered(textBlock(node.text, textStyle(kText, sized(7.5, 7), true), Qt::AlignHCenter)));
        case ReceiptTextRole::title:
            // a wrapped title keeps left-aligned lines inside its centred block
            return centered(textBlock(node.text, textStyle(kText, sized(11, 10), true), Qt::AlignLeft));
        case ReceiptTextRole::left:
            return inset(0, kKeyValueInset, 0, kKeyValueInset,
                         textBlock(node.text, textStyle(kText, std::nullopt, node.bold), Qt::AlignLeft));
        case ReceiptTextRole::center:
            return centered(
                textBlock(node.text, textStyle(kMuted, sized(6, 5.2), node.bold), Qt::AlignHCenter));
        case ReceiptTextRole::etims:
            return centered(
                textBlock(node.text, textStyle(kText, sized(6.3, 5.5), node.bold), Qt::AlignHCenter));
        case ReceiptTextRole::supporting:
            return inset(kCellInsetX, kCellInsetY, kCellInsetX, kCellInsetY,
                         textBlock(node.text, textStyle(kMuted, sized(6, 5.2), node.bold), Qt::AlignLeft));
    }
    return emptyBox();
}

PdfBlockPtr ReceiptPdfNodeRenderer::qrCode(const ReceiptQrCodeNode& node) const {
    return inset(0, 1, 0, 0, centered(std::make_shared<ReceiptPdfQrCode>(node.data, kQrSide)));
}

PdfBlockPtr ReceiptPdfNodeRenderer::companyLogo(const ReceiptCompanyLogoNode&) {
    if (logoDrawn_) return emptyBox();
    logoDrawn_ = true;
    if (!params_.logoBytes) return emptyBox();
    QImage image = QImage::fromData(*params_.logoBytes);
    if (image.isNull()) return emptyBox();
    return centered(std::make_shared<ReceiptPdfImage>(std::move(image), kLogoHeight));
}

}  // namespace pos_module
