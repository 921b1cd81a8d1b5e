/*
 * Turns a document's JSON, a print template and the loaded assets into the blocks of a printable
 * page: a body list and an optional footer. buildPrintPdfLayout insists on a "form" object, then
 * makes one PrintDocumentBuilder, which prepares the values, item lines and theme colour once for
 * all its sections. Template entries switch most fields on or off, and sections with nothing to
 * show return null or an empty list, which body() leaves out together with their spacing. No
 * painting happens here. The text for the eTIMS QR code is picked separately by printEtimsQrText.
 */
#include "erp_module/src/pdf/print_pdf_document.h"

#include "config_module/src/config.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/pdf/print_pdf_item_table.h"
#include "erp_module/src/pdf/print_pdf_values.h"

#include <QStringList>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace erp_module {

namespace {

using S = erp_module::ErpTexts;

const QColor kPrintDocumentMuted(0x66, 0x70, 0x85);
const QColor kPrintDocumentRule(0xEB, 0xEE, 0xF5);
const QColor kPrintDocumentStamp(0x00, 0x8F, 0x1A);
const QColor kPrintDocumentHeaderFill(0xE7, 0xE7, 0xE7);
constexpr double kPrintDocumentCellPadding = 4;
constexpr double kPrintDocumentHeaderRadius = 6;

// Reads one entry of a template section through a pointer to member. A missing section and a
// missing entry both come out as nullopt, so callers need just one test, printEntryOn.
template <class Section>
std::optional<PrintTemplateValueEntity> printDocumentEntry(
    const std::optional<Section>& section, std::optional<PrintTemplateValueEntity> Section::*entry) {
    if (!section) return std::nullopt;
    return (*section).*entry;
}

// Empty parts are dropped before joining, so no stray commas appear: "12 Road", "", "Town" gives
// "12 Road, Town".
QString printDocumentJoined(const QStringList& parts) {
    QStringList kept;
    for (const auto& p : parts)
        if (!p.isEmpty()) kept.push_back(p);
    return kept.join(QStringLiteral(", "));
}

// The result points into the map passed in and is valid only while that map lives unchanged. It is
// null when the map is not an object, the key is missing or the value is something other than an
// object, such as null or an array.
const Json* printDocumentMap(const Json& map, const char* key) {
    if (!map.is_object()) return nullptr;
    const auto found = map.find(key);
    return found != map.end() && found->is_object() ? &*found : nullptr;
}

// The print time in the company's pattern: the wall clock goes in marked as UTC, which the shared
// pattern reader writes unshifted.
QString printDocumentTime(const QDateTime& now) {
    // An invalid time gives empty text.
    if (!now.isValid()) return {};
    const QString wallClock = now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
    return data_module::formatDateEnUsOrEmpty(wallClock, config_module::Config::symbol().dateTimeFormat);
}

// Keeps references to the document, form, template and assets, which must therefore outlive it;
// prepared values, texts, lines and theme colour are its own copies. The section methods are const
// and only build blocks, so they can be called in whatever order the page needs.
class PrintDocumentBuilder {
public:
    PrintDocumentBuilder(const Json& document, const Json& form, const PrintTemplateEntity& t,
                         const PrintPdfAssets& assets)
        : document_(document),
          form_(form),
          t_(t),
          assets_(assets),
          v_(printPreparedValues(form, t)),
          s_(S::current()) {
        // The key is checked first because operator[] on a const Json must not be used with a
        // missing key.
        const Json* info = document.is_object() && document.contains("info") ? &document["info"] : nullptr;
        // Anything but an array becomes an empty one, so the code that loops over the lines needs
        // no check and the item table is left with its header alone.
        lines_ = info && info->is_array() ? *info : Json::array();
        theme_ = printColorOf(t.themeColor ? t.themeColor->value : std::nullopt, kPrintDocumentHeaderFill);
    }

    // The sections from top to bottom, kept as a flat list because the page flow places blocks one
    // at a time and can start a new page between them.
    std::vector<PdfBlockPtr> body() const {
        std::vector<PdfBlockPtr> blocks;
        blocks.push_back(headerRow());
        blocks.push_back(gap(16));
        blocks.push_back(partiesRow());
        // The gap is added only with the row, so a missing section does not leave a double space.
        // The total quantity below works the same way.
        if (auto shipping = shippingRow()) {
            blocks.push_back(gap(16));
            blocks.push_back(shipping);
        }
        blocks.push_back(gap(16));
        blocks.push_back(itemTable());
        if (auto quantity = totalQuantityRow()) {
            blocks.push_back(gap(4));
            blocks.push_back(quantity);
        }
        blocks.push_back(gap(16));
        blocks.push_back(notesAndTotalsRow());
        // These last three bring their own leading gap inside the list they return, so an empty
        // list adds nothing at all.
        append(blocks, taxSummary());
        append(blocks, termsBlock());
        append(blocks, etimsBlock());
        return blocks;
    }

    // Null when the entry is off or empty, and writePdfPages then reserves no space. Otherwise the
    // footer's height, its insets of 8 points included, is taken from the body of every page.
    PdfBlockPtr footer() const {
        const auto& entry = printDocumentEntry(t_.other, &PrintTemplateOther::footerContent);
        if (!printEntryOn(entry) || printEntryValue(entry).isEmpty()) return nullptr;
        return std::make_shared<PdfInset>(PdfInsets{.top = 8, .bottom = 8},
                                          text(printEntryValue(entry), {}, Qt::AlignHCenter));
    }

private:
    static void append(std::vector<PdfBlockPtr>& to, std::vector<PdfBlockPtr> more) {
        to.insert(to.end(), more.begin(), more.end());
    }
    // gap takes up height only, for use in columns; hgap takes up width only, for use in rows.
    static PdfBlockPtr gap(double h) { return std::make_shared<PdfGap>(0, h); }
    static PdfBlockPtr hgap(double w) { return std::make_shared<PdfGap>(w, 0); }
    static PdfBlockPtr column(std::vector<PdfBlockPtr> children) {
        return std::make_shared<PdfColumn>(std::move(children));
    }
    // Each part carries a number: 0 gives it its natural width, a larger one is its share of the
    // width that remains.
    static PdfBlockPtr row(std::vector<PdfRow::Part> parts, PdfRow::Alignment a = PdfRow::Alignment::top) {
        return std::make_shared<PdfRow>(std::move(parts), a);
    }
    static PdfBlockPtr padded(PdfBlockPtr child) {
        const double p = kPrintDocumentCellPadding;
        return std::make_shared<PdfInset>(PdfInsets{p, p, p, p}, std::move(child));
    }
    // Texts are made here so that they all get the font family of the assets; a PdfText made
    // elsewhere in the builder would have to pass it itself.
    PdfBlockPtr text(QString t, PdfTextStyle style = {}, Qt::Alignment a = Qt::AlignLeft) const {
        return std::make_shared<PdfText>(std::move(t), style, a, assets_.fontFamily);
    }
    static PdfTextStyle sized(double size, QColor color = Qt::black) {
        return {.color = color, .size = size};
    }
    static PdfTextStyle bold() { return {.bold = true}; }

    // label ":", a gap of 4, the value aligned right in the remaining width
    PdfBlockPtr fieldRow(const QString& label, const QString& value) const {
        return row(
            {{text(label + QStringLiteral(":")), 0}, {hgap(4), 0}, {text(value, {}, Qt::AlignRight), 1}});
    }

    // Logo, company and title side by side. Only the company column has a share, so it takes what
    // the other two leave and pushes the title to the right edge.
    PdfBlockPtr headerRow() const {
        std::vector<PdfRow::Part> parts;
        // Without a logo its box is left out altogether, and the company column moves left into
        // that space.
        if (!assets_.logo.isNull())
            parts.push_back(
                {std::make_shared<PdfFixedBox>(60, 60, std::make_shared<PdfImage>(assets_.logo, 60, 60)), 0});
        parts.push_back({hgap(8), 0});
        parts.push_back({companyColumn(), 1});
        parts.push_back({titleBox(), 0});
        return row(std::move(parts));
    }

    PdfBlockPtr companyColumn() const {
        using C = PrintTemplateCompany;
        std::vector<PdfBlockPtr> lines;
        // Adds one line for an entry that is switched on; the text comes from the template itself,
        // not from the document's form.
        const auto line = [&](std::optional<PrintTemplateValueEntity> C::*entry, PdfTextStyle style) {
            const auto e = printDocumentEntry(t_.company, entry);
            if (printEntryOn(e)) lines.push_back(text(printEntryValue(e), style));
        };
        line(&C::companyName, sized(16));
        line(&C::companyPhone, {});
        line(&C::companyEmail, {});
        line(&C::companyAddress, {});
        // The tax line hangs on the taxIdName entry alone: its value is the caption and the value
        // of taxId follows it, as in "Tax No: 123".
        const auto taxIdName = printDocumentEntry(t_.company, &C::taxIdName);
        if (printEntryOn(taxIdName))
            lines.push_back(text(printEntryValue(taxIdName) + QStringLiteral(": ") +
                                 printEntryValue(printDocumentEntry(t_.company, &C::taxId))));
        return column(std::move(lines));
    }

    // Stamp and title stacked in a box 60 points high, the same as the logo's, so both are centred
    // on one line. The box has no width of its own and takes that of its content.
    PdfBlockPtr titleBox() const {
        std::vector<PdfBlockPtr> content;
        const auto stamp = printDocumentEntry(t_.document, &PrintTemplateDocument::paymentStamp);
        // The stamp needs both the template entry and payment status "2", compared as text.
        if (printEntryOn(stamp) && v_.paymentStatus == QStringLiteral("2")) {
            auto framed = std::make_shared<PdfDecoratedBox>();
            framed->border = kPrintDocumentStamp;
            framed->padding = 2;
            framed->child = text(s_.paid().toUpper(), sized(18, kPrintDocumentStamp));
            // The frame is built first and then turned as a whole, so border and text tilt
            // together by 45 degrees, with 100 points kept free to the right.
            content.push_back(std::make_shared<PdfRotated>(std::move(framed), 45, 100));
        }
        const auto title = printDocumentEntry(t_.document, &PrintTemplateDocument::documentTitle);
        // An entry that is on but has no value prints "--". Reading title->value relies on
        // printEntryOn being false for an absent entry.
        if (printEntryOn(title))
            content.push_back(text(title->value ? printEntryValue(title) : QStringLiteral("--"), sized(18)));
        return std::make_shared<PdfFixedBox>(std::nullopt, 60, column(std::move(content)));
    }

    PdfBlockPtr partiesRow() const {
        using D = PrintTemplateDocument;
        using Cu = PrintTemplateCustomer;
        std::vector<PdfBlockPtr> left;
        // Here the template's value is the caption and the name comes from the prepared values,
        // joined without a space, as in "From:Main".
        const auto warehouse = [&](std::optional<PrintTemplateValueEntity> D::*entry, const QString& name) {
            const auto e = printDocumentEntry(t_.document, entry);
            if (printEntryOn(e)) left.push_back(text(printEntryValue(e) + QStringLiteral(":") + name));
        };
        warehouse(&D::sourceWarehouse, v_.sourceWarehouse);
        warehouse(&D::destinationWarehouse, v_.destinationWarehouse);
        std::vector<PdfBlockPtr> customer;
        // A customer line needs the entry switched on and a value that is not empty. With an empty
        // label, as for the name, the value stands alone; otherwise it reads "label: value".
        const auto party = [&](std::optional<PrintTemplateValueEntity> Cu::*entry, const QString& label,
                               const QString& value) {
            if (printEntryOn(printDocumentEntry(t_.customer, entry)) && !value.isEmpty())
                customer.push_back(text(label.isEmpty() ? value : label + QStringLiteral(": ") + value));
        };
        party(&Cu::customName, {}, v_.customerName);
        party(&Cu::customPhone, s_.phone_t(), v_.customerPhone);
        party(&Cu::customEmail, s_.email_t(), v_.customerEmail);
        party(&Cu::customAddress, s_.address(), v_.customerAddress);
        // The customer's lines are gathered in their own list first, so that the heading can go
        // between the warehouses and them, and be left out when both lists are empty.
        if (!left.empty() || !customer.empty()) {
            left.push_back(text(s_.customer()));
            append(left, customer);
        }
        // The two columns share what is left beside the gap: with the default margin of 16 the
        // body is about 563 points wide, so 555 remain, split into about 322 and 233. An empty
        // left column still holds its share and keeps the fields on the right.
        return row({{column(std::move(left)), 58}, {hgap(8), 0}, {documentFields(), 42}});
    }

    // The captions are the values of the template entries, while what stands beside them comes
    // from the prepared values. Fields with an empty value are skipped.
    PdfBlockPtr documentFields() const {
        using D = PrintTemplateDocument;
        std::vector<PdfBlockPtr> fields;
        const auto field = [&](std::optional<PrintTemplateValueEntity> D::*entry, const QString& value) {
            const auto e = printDocumentEntry(t_.document, entry);
            if (printEntryOn(e) && !value.isEmpty()) fields.push_back(fieldRow(printEntryValue(e), value));
        };
        // For values without a caption; aligned right, they line up under the values of the field
        // rows above.
        const auto alone = [&](std::optional<PrintTemplateValueEntity> D::*entry, const QString& value) {
            if (printEntryOn(printDocumentEntry(t_.document, entry)) && !value.isEmpty())
                fields.push_back(text(value, {}, Qt::AlignRight));
        };
        field(&D::documentNumber, v_.documentNumber);
        field(&D::documentDate, v_.documentDate);
        field(&D::expirationDate, v_.expiryDate);
        field(&D::paymentTerms, v_.paymentTerms);
        field(&D::creator, v_.creator);
        field(&D::salesperson, v_.salesperson);
        alone(&D::salespersonPhone, v_.salespersonPhone);
        alone(&D::salespersonEmail, v_.salespersonEmail);
        // Written out rather than sent through field(), which would skip an empty value: here the
        // caption stays even when the print time is invalid.
        const auto printTime = printDocumentEntry(t_.document, &D::printTime);
        if (printEntryOn(printTime))
            fields.push_back(fieldRow(printEntryValue(printTime), printDocumentTime(assets_.printTime)));
        field(&D::printNum, v_.printCount);
        return column(std::move(fields));
    }

    PdfBlockPtr shippingRow() const {
        // Stands in for a missing address, so the code below can read through one reference
        // without null checks. It is static, so the reference stays valid.
        static const Json none = Json::object();
        const Json* found = printDocumentMap(document_, "shippingAddress");
        const Json& shipping = found ? *found : none;
        // The heading goes in at once, so a size of 1 further down means that no address line
        // followed it.
        std::vector<PdfBlockPtr> left{text(s_.shipping_address())};
        for (const auto& value :
             {printValueAtPath(shipping, "contactName"), printValueAtPath(shipping, "contactPhone"),
              printDocumentJoined(
                  {printValueAtPath(shipping, "detailAddress"), printValueAtPath(shipping, "cityName"),
                   printValueAtPath(shipping, "provinceName"), printValueAtPath(shipping, "countryName")})})
            if (!value.isEmpty()) left.push_back(text(value));

        std::vector<PdfBlockPtr> right;
        // This row is added even when the delivery method is empty, so the entry alone is enough
        // to keep the whole section.
        if (printEntryOn(printDocumentEntry(t_.document, &PrintTemplateDocument::deliveryMethod)))
            right.push_back(fieldRow(s_.delivery_method(), v_.deliveryMethod));
        if (printEntryOn(printDocumentEntry(t_.document, &PrintTemplateDocument::shippingAddress))) {
            const std::pair<QString, const char*> rows[] = {{s_.carrier(), "carrierName"},
                                                            {s_.driver_name(), "driverName"},
                                                            {s_.driver_phone(), "driverPhone"},
                                                            {s_.license_plate(), "licensePlate"}};
            for (const auto& [label, key] : rows)
                if (const QString value = printValueAtPath(shipping, key); !value.isEmpty())
                    right.push_back(fieldRow(label, value));
        }
        // With nothing on either side the section is dropped. With only the right side filled the
        // heading goes, but the empty column keeps its share of 58, so these fields stay in line
        // with the document fields above.
        if (left.size() <= 1 && right.empty()) return nullptr;
        if (left.size() <= 1) left.clear();
        return row({{column(std::move(left)), 58}, {hgap(8), 0}, {column(std::move(right)), 42}});
    }

    // Only the top corners are rounded, so the flat lower edge meets the first row of the table.
    PdfBlockPtr headerBox(PdfBlockPtr content) const {
        auto box = std::make_shared<PdfDecoratedBox>();
        box->fill = theme_;
        box->radius = kPrintDocumentHeaderRadius;
        box->corners = PdfDecoratedBox::Corners::top;
        box->child = std::move(content);
        return box;
    }

    // The line is part of the row's own block, so when a table divides between rows it stays with
    // the row above it.
    PdfBlockPtr ruledRow(PdfBlockPtr content) const {
        return column({std::move(content), std::make_shared<PdfRule>(1, kPrintDocumentRule)});
    }

    // Each row is laid out by itself; the columns line up only because header and cells use the
    // same c.width and the same padding.
    PdfBlockPtr itemTable() const {
        const auto columns = printItemColumns(t_);
        std::vector<PdfRow::Part> header;
        for (const auto& c : columns) header.push_back({padded(text(c.header)), c.width});
        std::vector<PdfBlockPtr> rows;
        std::size_t index = 0;
        for (const auto& line : lines_) {
            std::vector<PdfRow::Part> cells;
            for (const auto& c : columns) cells.push_back({padded(itemCell(c, line, index)), c.width});
            rows.push_back(ruledRow(row(std::move(cells), PdfRow::Alignment::center)));
            ++index;
        }
        // The header is not repeated on later pages, unlike that of the tax summary.
        return std::make_shared<PdfTable>(headerBox(row(std::move(header), PdfRow::Alignment::center)),
                                          std::move(rows), false);
    }

    // Only the goods name differs: it is centred and carries the line's "data" note below in small
    // muted type, when there is one. Other cells are plain text aligned left.
    PdfBlockPtr itemCell(const PrintItemColumn& c, const Json& line, std::size_t index) const {
        const QString value = printItemCellText(c, line, index);
        if (c.cell != PrintItemColumn::Cell::goodsName) return text(value);
        std::vector<PdfBlockPtr> parts{text(value, {}, Qt::AlignHCenter)};
        if (const QString note = printValueAtPath(line, "data"); !note.isEmpty())
            parts.push_back(text(note, sized(8, kPrintDocumentMuted), Qt::AlignHCenter));
        return column(std::move(parts));
    }

    PdfBlockPtr totalQuantityRow() const {
        if (!printEntryOn(printDocumentEntry(t_.total, &PrintTemplateTotal::totalQuantity))) return nullptr;
        // Both parts have natural width, so the sum follows its label directly instead of moving
        // to the right edge.
        return row(
            {{text(s_.total_quantity() + QStringLiteral(": ")), 0}, {text(printQuantitySum(lines_)), 0}});
    }

    PdfBlockPtr notesAndTotalsRow() const {
        QString notes = printEntryValue(printDocumentEntry(t_.other, &PrintTemplateOther::notes));
        // The template's notes come first, and the form's "data" is used only when they are empty.
        // It is trimmed, so a text of blanks alone counts as no notes.
        if (notes.isEmpty()) notes = printValueAtPath(form_, "data").trimmed();
        std::vector<PdfBlockPtr> left;
        if (!notes.isEmpty()) left = {text(s_.notes()), text(notes)};
        std::vector<PdfBlockPtr> right;
        for (const auto& r : printTotalsRows(t_, v_, lines_))
            right.push_back(row({{text(r.label), 0},
                                 {hgap(4), 0},
                                 {text(r.value, r.bold ? bold() : PdfTextStyle{}, Qt::AlignRight), 1}}));
        // Equal shares keep the totals in the right half even when there are no notes.
        return row({{column(std::move(left)), 1}, {column(std::move(right)), 1}});
    }

    std::vector<PdfBlockPtr> taxSummary() const {
        if (!printEntryOn(printDocumentEntry(t_.total, &PrintTemplateTotal::taxSummary))) return {};
        const auto header = printTaxSummaryHeader(v_);
        // One list more than there are rows: cells[0] is the header and cells[i + 1] holds row i.
        const auto rows = printTaxSummaryRows(form_, lines_);
        // the columns share the width in proportion to their widest cell
        std::vector<std::vector<PdfBlockPtr>> cells(rows.size() + 1);
        for (const auto& h : header) cells[0].push_back(padded(text(h)));
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (const auto& value : {rows[i].label, rows[i].taxableAmount, rows[i].taxAmount})
                cells[i + 1].push_back(padded(text(value)));
        // Starting at 1 keeps a weight from being 0, which a row would read as natural width,
        // breaking the shared columns. There is one weight per header cell and each data row has
        // three cells, so the header must have at least three.
        std::vector<double> weights(header.size(), 1);
        for (const auto& r : cells)
            for (std::size_t c = 0; c < r.size(); ++c)
                weights[c] = std::max(weights[c], r[c]->naturalWidth());
        // Header and data rows use the same weights, which lines the columns up: widest cells of
        // 60, 90 and 50 points give 30, 45 and 25 percent of the width.
        const auto rowOf = [&](const std::vector<PdfBlockPtr>& r) {
            std::vector<PdfRow::Part> parts;
            for (std::size_t c = 0; c < r.size(); ++c) parts.push_back({r[c], weights[c]});
            return row(std::move(parts));
        };
        std::vector<PdfBlockPtr> body;
        for (std::size_t i = 1; i < cells.size(); ++i) body.push_back(ruledRow(rowOf(cells[i])));
        // The gap and heading go in as the table's lead rather than as blocks of their own, so a
        // page break cannot part them from the first row.
        auto heading = column({gap(16), text(printTaxSummaryHeading(v_)), gap(8)});
        return {std::make_shared<PdfTable>(headerBox(rowOf(cells[0])), std::move(body), true,
                                           std::move(heading))};
    }

    // The caption comes from the entry's label, not from the shared texts, and a missing label
    // leaves an empty text in its place. The list starts with its own gap and is empty when there
    // are no terms.
    std::vector<PdfBlockPtr> termsBlock() const {
        const auto terms = printDocumentEntry(t_.other, &PrintTemplateOther::termsAndConditions);
        if (!printEntryOn(terms) || printEntryValue(terms).isEmpty()) return {};
        const QString label = terms->label ? QString::fromStdString(*terms->label) : QString();
        return {gap(16), text(label), gap(4), text(printEntryValue(terms))};
    }

    std::vector<PdfBlockPtr> etimsBlock() const {
        const Json* etims = printDocumentMap(form_, "etimsInfo");
        // The heading depends only on the etimsInfo object being there; the status decides what
        // follows it.
        if (!etims) return {};
        std::vector<PdfBlockPtr> blocks{gap(16), text(s_.scu_information()), gap(4)};
        const auto status = etims->find("status");
        const bool numeric = status != etims->end() && status->is_number();
        // A missing or non-numeric status becomes -1, which matches neither test below, so the
        // heading stands alone. Reading it as a double treats 2 and 2.0 alike.
        const double code = numeric ? status->get<double>() : -1;
        if (code == 1) blocks.push_back(text(s_.pending_verification_etims()));
        if (code == 2 || code == 4) blocks.push_back(etimsRow(*etims));
        return blocks;
    }

    PdfBlockPtr etimsRow(const Json& etims) const {
        // Details keep their line when the value is missing and show "--" instead.
        const auto orDash = [&](const char* key) {
            const QString value = printValueAtPath(etims, key);
            return value.isEmpty() ? QStringLiteral("--") : value;
        };
        const auto detail = [&](const QString& label, const QString& value) {
            return text(label + QStringLiteral(": ") + value);
        };
        std::vector<PdfRow::Part> parts;
        // Without a QR image the details take the full width after the gap. The code is drawn
        // unsmoothed, as blurred module edges are harder to scan.
        if (!assets_.qrCode.isNull()) {
            auto qr = std::make_shared<PdfImage>(assets_.qrCode, 80, 80);
            qr->smooth = false;
            parts.push_back({column({qr, text(s_.scan_kra_check(), {}, Qt::AlignHCenter)}), 0});
        }
        parts.push_back({hgap(8), 0});
        // The serial number appears twice, alone and in front of the invoice number: "S1" and "42"
        // give "S1/42", and a missing invoice number gives "S1/--".
        parts.push_back({column({detail(s_.date_and_Time(), orDash("createTime")),
                                 detail(s_.scu_id(), orDash("serialNumber")),
                                 detail(s_.scu_invoice_no(), orDash("serialNumber") + QStringLiteral("/") +
                                                                 orDash("invoiceNumber")),
                                 detail(s_.internal_data(), orDash("internalData")),
                                 detail(s_.receipt_signature(), orDash("receiptSignature"))}),
                         1});
        return row(std::move(parts));
    }

    const Json& document_;
    const Json& form_;
    const PrintTemplateEntity& t_;
    const PrintPdfAssets& assets_;
    PrintPreparedValues v_;
    S s_;
    Json lines_;
    QColor theme_;
};

}  // namespace

// Left holds the error text when the document has no form object; this is the only failure
// reported here. The form pointer leads into the document, and the builder using it ends with this
// call.
core_module::Either<QString, PrintPdfLayout> buildPrintPdfLayout(const Json& document,
                                                                 const PrintTemplateEntity& printTemplate,
                                                                 const PrintPdfAssets& assets) {
    const Json* form = printDocumentMap(document, "form");
    if (!form) return core_module::Left(QString::fromLatin1(kPrintPdfNoFormError));
    const PrintDocumentBuilder builder(document, *form, printTemplate, assets);
    return core_module::Right(PrintPdfLayout{.body = builder.body(), .footer = builder.footer()});
}

// The order of the keys is the priority: offlineUrl is used only when etimsUrl is missing or
// blank. The text is returned trimmed, and is empty when neither key has one.
QString printEtimsQrText(const Json& etimsInfo) {
    for (const char* key : {"etimsUrl", "offlineUrl"})
        if (const QString url = printValueAtPath(etimsInfo, key).trimmed(); !url.isEmpty()) return url;
    return {};
}

}  // namespace erp_module
