/*
 * Turns one order, its tax print data and the receipt template into the flat list of nodes that
 * the renderers draw from top to bottom. DocumentBuilder appends section after section to one
 * shared list: template switches govern much of what is shown, and the order supplies the amounts.
 * The sections run in their printed order, and the goods table must come before the totals because
 * it also counts the quantity they print. The tax summary alone can return a failure, which then
 * replaces the document. Repeated dividers are merged at the end, so a section can add its own
 * without looking at its neighbours.
 */
#include "pos_module/src/receipt/render/receipt_render_document_builder.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/format_amount_text.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/receipt/render/pos_tax_summary_resolver.h"
#include "service_module/src/user/user_open_service.h"

#include <QStringList>

#include <map>
#include <set>

namespace pos_module {

namespace {

using data_module::PosInfoVo;
using data_module::PromotionBundledItem;
using data_module::ReceiptValue;
using data_module::SettlementVo;

constexpr int kReceiptScale = 9;
constexpr const char* kSaleStatus = "1";
constexpr const char* kReturnStatus = "2";

QString qs(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

// The view borrows the characters of the given text, so that text must outlive it.
std::optional<std::string_view> view(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return std::string_view(*text);
}

// An item of a template part, when the part and the item are there.
template <class Part>
const ReceiptValue* receiptItem(const std::optional<Part>& part, std::optional<ReceiptValue> Part::*member) {
    // The result points into the template itself and lives as long as the template does. Null
    // stands for a missing part as well as a missing item; isOn, labelOf and flexOf accept it, so
    // callers can chain them without a check.
    if (!part || !((*part).*member)) return nullptr;
    return &*((*part).*member);
}

bool isOn(const ReceiptValue* item) {
    return item && item->isEnabled();
}

QString labelOf(const ReceiptValue* item) {
    return item ? qs(item->value) : QString();
}

// An absent item counts as one share of the line, the same as the default flex of a cell.
int flexOf(const ReceiptValue* item) {
    return item ? int(item->columnWidth()) : 1;
}

// Exact products and sums, rounded to 9 places at every step as the stored amounts are.
std::string times9(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    // A missing first factor is taken as 0, so the product is 0 whatever the quantity.
    return core_module::CalculatorCore(a ? a : std::optional<std::string_view>("0"), kReceiptScale)
        .multiply(b)
        .raw();
}
std::string plus9(std::optional<std::string_view> a, std::optional<std::string_view> b) {
    return core_module::CalculatorCore("0", kReceiptScale).add(a).add(b).raw();
}

// A missing amount is taken as 0, and 0 is not positive, so the coupon and balance lines that
// depend on this test are left out in both cases.
bool isPositive(std::optional<std::string_view> amount) {
    return core_module::CalculatorCore(amount ? amount : std::optional<std::string_view>("0"),
                                       kReceiptScale) > core_module::CalculatorCore("0", kReceiptScale);
}

QString money(std::optional<std::string_view> amount) {
    return core_module::MoneyFormatter::format(amount);
}

ReceiptKeyValueNode keyValue(QString label, QString value, bool bold,
                             ReceiptKeyValueStyle style = ReceiptKeyValueStyle::balanced) {
    return {.label = std::move(label), .value = std::move(value), .bold = bold, .style = style};
}

// What promotionOf found on a line. The items pointer refers to the order's own list and is set
// whenever visible is true, so visible has to be tested before the pointer is followed.
struct ReceiptPromotionRenderData {
    bool visible = false;
    std::optional<std::string> addOnPrice;
    const std::vector<PromotionBundledItem>* items = nullptr;
};

class DocumentBuilder {
public:
    // The four arguments are held by reference and must outlive the builder. The flags are worked
    // out once here, because the table, the totals and the payments have to agree on them.
    DocumentBuilder(const data_module::OrdersVo& order, const EtimsPrintData& printData,
                    const std::optional<data_module::ReceiptEntity>& receiptTemplate,
                    const ReceiptStoreInfo& store)
        : order_(order),
          printData_(printData),
          template_(receiptTemplate),
          store_(store),
          s_(pos_module::PosTexts::current()) {
        // The status is compared as text. With another status, or none, both flags stay false, and
        // code that asks only for sale_ then takes the same branch as for a return.
        const auto status = form() ? form()->status : std::nullopt;
        sale_ = status == kSaleStatus;
        status2_ = status == kReturnStatus;
        const bool taxFree = form() && form()->isTaxFree == 1;
        // A tax-free order hides the rates even when the template switches its tax rate column on.
        showTaxRate_ = !taxFree && isOn(tableItem(&data_module::receipt_template::ReceiptTable::taxRate));
    }

    // Call it once per builder: nodes_ and quantityTotal_ are added to and not reset, so a second
    // call would repeat the nodes and double the total quantity.
    data_module::PricingResult<ReceiptRenderDocument> build() {
        addLogo();
        addCompanyLines();
        addTitle();
        nodes_.push_back(ReceiptDividerNode::solid);
        addInvoiceJurisdiction();
        addCustomerLines();
        addGoodsTable();
        addRemark();
        nodes_.push_back(ReceiptDividerNode::dotted);
        addTotals();
        if (sale_) addCustomFields();
        addPayments();
        if (sale_) addBalanceDue();
        nodes_.push_back(ReceiptDividerNode::dotted);
        // A failure ends the build at once, so the caller gets no document rather than one that
        // lacks its tax summary.
        if (auto failure = addTaxSummary()) return core_module::Left{std::move(*failure)};
        addOfficialBlock();
        nodes_.push_back(ReceiptDividerNode::dotted);
        addDocumentInformation();
        addClosingNote();
        // Sections that add nothing leave dividers side by side. With neither a jurisdiction nor
        // customer lines, the solid divider after the title meets the solid one of the goods
        // table, and one of them stays.
        return core_module::Right{
            ReceiptRenderDocument{.logo = std::nullopt, .nodes = collapseDividers(nodes_)}};
    }

private:
    const std::optional<data_module::OrdersFormVo>& form() const { return order_.form; }
    const std::vector<PosInfoVo>& lines() const {
        return order_.posInfoList ? *order_.posInfoList : kNoLines;
    }

    const ReceiptValue* companyItem(std::optional<ReceiptValue> data_module::ReceiptCompany::*m) const {
        return template_ ? receiptItem(template_->company, m) : nullptr;
    }
    const ReceiptValue* documentItem(std::optional<ReceiptValue> data_module::ReceiptDocument::*m) const {
        return template_ ? receiptItem(template_->document, m) : nullptr;
    }
    const ReceiptValue* customerItem(std::optional<ReceiptValue> data_module::ReceiptCustomer::*m) const {
        return template_ ? receiptItem(template_->customer, m) : nullptr;
    }
    const ReceiptValue* tableItem(
        std::optional<ReceiptValue> data_module::receipt_template::ReceiptTable::*m) const {
        return template_ ? receiptItem(template_->table, m) : nullptr;
    }
    const ReceiptValue* totalItem(std::optional<ReceiptValue> data_module::ReceiptTotal::*m) const {
        return template_ ? receiptItem(template_->total, m) : nullptr;
    }
    const ReceiptValue* otherItem(std::optional<ReceiptValue> data_module::ReceiptOther::*m) const {
        return template_ ? receiptItem(template_->other, m) : nullptr;
    }

    // The item's value is the address of the image, so an enabled logo with an empty value adds no
    // node, just as loadReceiptLogoBytes downloads nothing for it.
    void addLogo() {
        const auto* logo = companyItem(&data_module::ReceiptCompany::companyLogo);
        if (isOn(logo) && !labelOf(logo).isEmpty()) nodes_.push_back(ReceiptCompanyLogoNode{});
    }

    void addCompanyLine(const ReceiptValue* item, const QString& text) {
        if (isOn(item) && !text.isEmpty())
            nodes_.push_back(ReceiptTextNode{.text = text, .role = ReceiptTextRole::company, .bold = true});
    }

    void addCompanyLines() {
        using C = data_module::ReceiptCompany;
        addCompanyLine(companyItem(&C::companyName), labelOf(companyItem(&C::companyName)));
        addCompanyLine(companyItem(&C::companyAddress), labelOf(companyItem(&C::companyAddress)));
        // For the two store lines the template supplies only the switch. Their text comes from the
        // store info, and a missing name or address becomes an empty text, which addCompanyLine
        // drops.
        addCompanyLine(companyItem(&C::storeName), store_.name.value_or(QString()));
        addCompanyLine(companyItem(&C::storeAddress), store_.address.value_or(QString()));
        addCompanyLine(companyItem(&C::companyPhone), labelOf(companyItem(&C::companyPhone)));
        addCompanyLine(companyItem(&C::companyEmail), labelOf(companyItem(&C::companyEmail)));
        // the tax number prints under its label's switch; its own switch is not consulted
        const auto* taxIdName = companyItem(&C::taxIdName);
        if (isOn(taxIdName) && !labelOf(taxIdName).isEmpty())
            addCompanyLine(taxIdName,
                           labelOf(taxIdName) + QLatin1Char(':') + labelOf(companyItem(&C::taxId)));
    }

    void addTitle() {
        const auto* title = documentItem(&data_module::ReceiptDocument::documentTitle);
        if (isOn(title))
            nodes_.push_back(
                ReceiptTextNode{.text = labelOf(title), .role = ReceiptTextRole::title, .bold = true});
    }

    void addInvoiceJurisdiction() {
        const auto* item = documentItem(&data_module::ReceiptDocument::invoiceJurisdiction);
        if (isOn(item)) nodes_.push_back(keyValue(s_.invoice_jurisdiction(), labelOf(item), false));
    }

    void addCustomerLines() {
        if (!template_ || !template_->customer || !form() || !form()->customer) return;
        const auto& customer = *form()->customer;
        // Without a phone number no customer line is printed, whatever the switches say. That is
        // why the phone entry below needs no dash for an empty text, while the name, the tax
        // number and the email do.
        if (customer.phone.empty()) return;
        const auto orDash = [](const QString& text) { return text.isEmpty() ? QStringLiteral("--") : text; };
        using C = data_module::ReceiptCustomer;
        QStringList entries;
        const auto entry = [](const QString& label, const QString& text) {
            return label + QLatin1Char(' ') + text;
        };
        if (isOn(customerItem(&C::customName)))
            entries << entry(s_.cus_t(), orDash(QString::fromStdString(customer.name)));
        if (isOn(customerItem(&C::customPhone)))
            entries << entry(s_.tel_t(), QString::fromStdString(customer.phone));
        if (isOn(customerItem(&C::taxId))) entries << entry(s_.vat_no(), orDash(qs(customer.vatNo)));
        if (isOn(customerItem(&C::customEmail))) entries << entry(s_.email_t(), orDash(qs(customer.email)));
        // Two entries share one line. With name, phone and email switched on, the first line pairs
        // name and phone, and the email follows alone with an empty value, which makes it a
        // heading line.
        for (qsizetype i = 0; i < entries.size(); i += 2)
            nodes_.push_back(
                keyValue(entries[i], i + 1 < entries.size() ? entries[i + 1] : QString(), false));
    }

    // The bundle's items priced into the line: each item's price times its quantity, summed.
    static std::string unitPriceOf(const PosInfoVo& line) {
        // Two units at 1.5 and four at 0.25 give a bundle sum of 3 + 1 = 4; a line price of 10
        // then makes a unit price of 14. Without a bundle the sum stays 0 and the line price
        // stands alone.
        std::string bundleSum = "0";
        if (line.bundleVo)
            for (const auto& item : line.bundleVo->bundledItems)
                bundleSum = plus9(bundleSum, times9(item.priceIncludingTax, std::to_string(item.qty)));
        return plus9(bundleSum, view(line.priceIncludingTax));
    }

    QString rateCellText(const PosInfoVo& line) const { return qs(line.saleTaxRate) + QLatin1Char('%'); }

    // Builds the cells of one line and also adds its quantity to quantityTotal_, so it must run
    // exactly once per line and before addTotals. The choice and order of the columns follow the
    // same switches as goodsHeader: a change here needs the same change there, or cells would
    // stand under the wrong heading. The alignment is left to the caller.
    std::vector<ReceiptTableCellNode> cellsOf(const PosInfoVo& line) {
        using T = data_module::receipt_template::ReceiptTable;
        std::vector<ReceiptTableCellNode> cells;
        const auto* name = tableItem(&T::goodsName);
        const auto* quantity = tableItem(&T::quantity);
        const auto* price = tableItem(&T::price);
        const auto* taxRate = tableItem(&T::taxRate);
        if (isOn(name)) cells.push_back({.text = qs(line.goodsName), .flex = flexOf(name), .wraps = true});
        const std::string unitPrice = unitPriceOf(line);
        if (sale_) {
            // Counted before the column's switch is looked at, so the total quantity includes the
            // line even when the quantity column is off.
            quantityTotal_ = quantityTotal_ + line.nums;
            if (isOn(quantity)) cells.push_back({.text = line.nums.toString(), .flex = flexOf(quantity)});
            if (isOn(price)) {
                QString text = money(unitPrice);
                // On a sale the rate goes under the price in the same cell: a rate of 16 puts
                // "16%" on the second line. It gets a column of its own only when the price column
                // is off.
                if (showTaxRate_ && line.saleTaxRate && !line.saleTaxRate->empty())
                    text += QLatin1Char('\n') + rateCellText(line);
                cells.push_back({.text = text, .flex = flexOf(price)});
            } else if (showTaxRate_) {
                cells.push_back({.text = rateCellText(line), .flex = flexOf(taxRate)});
            }
            // The line total is the unit price, bundle items included, times the sold quantity: 14
            // x 3 gives 42.
            if (isOn(tableItem(&T::total)))
                cells.push_back({.text = money(times9(unitPrice, line.nums.toJson())),
                                 .flex = flexOf(tableItem(&T::total))});
        } else {
            // Whatever is not a sale counts the returned quantity and has no line total. Here the
            // rate does not join the price: it gets its own column, and only for status2_.
            quantityTotal_ = quantityTotal_ + line.returnNums;
            if (isOn(quantity))
                cells.push_back({.text = line.returnNums.toString(), .flex = flexOf(quantity)});
            if (isOn(price)) cells.push_back({.text = money(unitPrice), .flex = flexOf(price)});
            if (status2_ && showTaxRate_)
                cells.push_back({.text = rateCellText(line), .flex = flexOf(taxRate)});
        }
        return cells;
    }

    // Follows cellsOf column by column. The rate has a heading only where cellsOf gives it a cell:
    // in place of the price on a sale, or after the price for status2_.
    std::vector<ReceiptTableCellNode> goodsHeader() const {
        using T = data_module::receipt_template::ReceiptTable;
        std::vector<ReceiptTableCellNode> header;
        const auto add = [&header](const ReceiptValue* item, bool wraps = false) {
            header.push_back({.text = labelOf(item), .flex = flexOf(item), .wraps = wraps});
        };
        if (isOn(tableItem(&T::goodsName))) add(tableItem(&T::goodsName), true);
        if (isOn(tableItem(&T::quantity))) add(tableItem(&T::quantity));
        if (isOn(tableItem(&T::price)))
            add(tableItem(&T::price));
        else if (sale_ && showTaxRate_)
            add(tableItem(&T::taxRate));
        if (status2_ && showTaxRate_) add(tableItem(&T::taxRate));
        if (sale_ && isOn(tableItem(&T::total))) add(tableItem(&T::total));
        // The rows go through the same alignment step, so headings and cells line up as long as
        // both have the same number of columns.
        return normalizeCellAlignment(std::move(header));
    }

    // The first filled kind wins, in the order bundle, add-on, gift, so a line shows one promotion
    // at most. On a return, a line whose isFullReturn is false shows none.
    ReceiptPromotionRenderData promotionOf(const PosInfoVo& line) const {
        if (status2_ && line.isFullReturn == false) return {};
        if (line.bundleVo && !line.bundleVo->bundledItems.empty())
            return {.visible = true, .items = &line.bundleVo->bundledItems};
        if (line.addOnVo && !line.addOnVo->bundledItems.empty())
            return {
                .visible = true, .addOnPrice = line.addOnVo->addPrice, .items = &line.addOnVo->bundledItems};
        if (line.giftVo && !line.giftVo->bundledItems.empty())
            return {.visible = true, .items = &line.giftVo->bundledItems};
        return {};
    }

    std::vector<ReceiptTextNode> promotionRows(const PosInfoVo& line) const {
        const auto data = promotionOf(line);
        std::vector<ReceiptTextNode> rows;
        if (!data.visible) return rows;
        const auto supporting = [](QString text) {
            return ReceiptTextNode{
                .text = std::move(text), .role = ReceiptTextRole::supporting, .bold = false};
        };
        // promotionOf sets this price for an add-on only, so the rows of a bundle or a gift begin
        // directly with the items.
        if (data.addOnPrice && !data.addOnPrice->empty())
            rows.push_back(supporting(formatWithArgs(s_.to_get(), {money(*data.addOnPrice)})));
        const bool showSerials = isOn(otherItem(&data_module::ReceiptOther::showSerialNo));
        for (const auto& item : *data.items) {
            // An item named Cable with quantity 2, rate 16 and serials A1 and A2 becomes "Cable
            // (x2) 16%", followed by a second line with the serial label and "A1 /A2". The line
            // break is part of the text, so each item stays one node.
            QString text = QString::fromStdString(item.name) + QStringLiteral(" (x") +
                           QString::number(item.qty) + QLatin1Char(')');
            if (showTaxRate_ && item.goodTaxRate && !item.goodTaxRate->empty())
                text += QLatin1Char(' ') + qs(item.goodTaxRate) + QLatin1Char('%');
            if (showSerials && item.serial && !item.serial->empty()) {
                QStringList serials;
                for (const auto& serial : *item.serial) serials << QString::fromStdString(serial);
                text += QLatin1Char('\n') + s_.serial_no() + QStringLiteral(": ") +
                        serials.join(QStringLiteral(" /"));
            }
            rows.push_back(supporting(std::move(text)));
        }
        return rows;
    }

    void addGoodsTable() {
        ReceiptTableNode table;
        const bool showSpecification = isOn(otherItem(&data_module::ReceiptOther::showSpecification));
        const bool showSerials = isOn(otherItem(&data_module::ReceiptOther::showSerialNo));
        for (const auto& line : lines()) {
            auto cells = cellsOf(line);
            // With every column off a line gets no row, and its specification, serials and
            // promotion are left out with it. Its quantity has already been counted by cellsOf.
            if (cells.empty()) continue;
            ReceiptTableRowNode row{.cells = normalizeCellAlignment(std::move(cells))};
            if (showSpecification && line.specificationAttribute)
                row.specification = qs(line.specificationAttribute);
            if (showSerials) {
                // For status2_ the returned serials take the place of the line's own. If there are
                // none, the row has no serials; the other list is not used instead.
                const auto& serials = status2_ ? line.returnSerial : line.serial;
                if (serials)
                    for (const auto& serial : *serials) row.serials.push_back(QString::fromStdString(serial));
            }
            row.subRows = promotionRows(line);
            table.rows.push_back(std::move(row));
        }
        table.header = goodsHeader();
        // An order without lines still gets a table of headings when a column is on. The divider
        // and the table are left out only when both parts are empty.
        if (table.header.empty() && table.rows.empty()) return;
        nodes_.push_back(ReceiptDividerNode::solid);
        nodes_.push_back(std::move(table));
    }

    void addRemark() {
        const auto* remark = documentItem(&data_module::ReceiptDocument::remark);
        if (!isOn(remark)) return;
        // The standard heading is used only when the template item has no value at all; an empty
        // value is kept as it is.
        const QString heading = remark->value ? qs(remark->value) : s_.general_note();
        nodes_.push_back(ReceiptTextNode{.text = heading, .role = ReceiptTextRole::left, .bold = false});
        if (form() && form()->data && !form()->data->empty())
            nodes_.push_back(
                ReceiptTextNode{.text = qs(form()->data), .role = ReceiptTextRole::left, .bold = false});
    }

    // Returns a copy, so view(formText(...)) is valid only inside the expression that uses it: the
    // temporary text dies at the end of that expression. A text needed for longer, such as the
    // coupon in addTotals, is stored in a variable first. Without a form the result is none.
    std::optional<std::string> formText(std::optional<std::string> data_module::OrdersFormVo::*member) const {
        return form() ? (*form()).*member : std::nullopt;
    }

    void addTotal(const ReceiptValue* item, QString value, bool bold) {
        if (isOn(item)) nodes_.push_back(keyValue(labelOf(item), std::move(value), bold));
    }

    // Runs after addGoodsTable, which fills quantityTotal_. A line appears only when its template
    // item is on, and it takes its label from that item. Several lines read other form fields when
    // the order is not a sale, so a new amount may need a choice for both cases.
    void addTotals() {
        using T = data_module::ReceiptTotal;
        using F = data_module::OrdersFormVo;
        addTotal(totalItem(&T::totalQuantity), quantityTotal_.toString(), false);
        addTotal(totalItem(&T::total),
                 formatAmountText(view(formText(sale_ ? &F::total : &F::actualRefundAmount))), true);
        addTotal(totalItem(&T::actual),
                 formatAmountText(view(formText(sale_ ? &F::actualAmount : &F::returnTotal))), true);
        addTotal(totalItem(&T::change), formatAmountText(view(formText(&F::changeAmount))), false);
        // A sale merges two reductions into one line: a discount of 5 and a promotion discount of
        // 2.5 are shown as 7.5. Otherwise the single stored return discount is used.
        const std::string discount =
            sale_ ? plus9(view(formText(&F::discount)), view(formText(&F::promotionDiscountAmount)))
                  : formText(&F::returnDiscount).value_or(std::string());
        addTotal(totalItem(&T::discount), money(discount), false);
        const auto coupon = formText(&F::couponAmount);
        // The coupon line needs an amount above zero, unlike the discount line, which is also
        // printed for a zero discount.
        if ((sale_ || status2_) && isPositive(view(coupon)))
            addTotal(totalItem(&T::coupon), money(view(coupon)), false);

        const auto deductPoints = form() ? form()->pointDeductPoints : std::nullopt;
        // For 50 points the value is "(50 " with the points unit and a closing bracket, followed
        // by the money deducted for them. Missing or zero points add no line.
        if (deductPoints && *deductPoints > 0)
            addTotal(totalItem(status2_ ? &T::refundDeductPoints : &T::pointDeductPoints),
                     QStringLiteral("(%1 %2) ").arg(*deductPoints).arg(s_.pts()) +
                         money(view(formText(&F::pointDeductAmount))),
                     false);
        const auto earnPoints = form() ? form()->pointEarnPoints : std::nullopt;
        // Twenty points read "20" with the unit for status2_, and "+20" without it otherwise.
        if (earnPoints && *earnPoints > 0)
            addTotal(totalItem(status2_ ? &T::refundEarnPoints : &T::pointEarnPoints),
                     status2_ ? QString::number(*earnPoints) + QLatin1Char(' ') + s_.pts()
                              : QLatin1Char('+') + QString::number(*earnPoints),
                     false);
    }

    // The value is ten underscores and nothing is read from the order. A label made of blanks
    // counts as empty, because it would leave a line with little more than a colon.
    void addCustomFields() {
        for (auto member :
             {&data_module::ReceiptOther::customField1, &data_module::ReceiptOther::customField2}) {
            const auto* item = otherItem(member);
            if (isOn(item) && !labelOf(item).trimmed().isEmpty())
                nodes_.push_back(
                    keyValue(labelOf(item) + QLatin1Char(':'), QStringLiteral("__________"), false));
        }
    }

    // Outside a sale the minus is put in front as text and the amount itself is not negated;
    // addPayments has already dropped the negative ones.
    ReceiptKeyValueNode paymentLine(const SettlementVo& settlement) const {
        const QString value = money(view(settlement.amount));
        return keyValue(formatWithArgs(s_.content_used(), {qs(settlement.paymentTypeDesc)}),
                        sale_ ? value : QStringLiteral("- ") + value, false);
    }

    // The settlements must not be empty: the first one gives the time for the whole group, and the
    // times of the others are not shown. absentTime stands in only when that first time is
    // missing; passing none leaves the group without a time.
    ReceiptPaymentGroupNode paymentGroup(QString title, const std::vector<const SettlementVo*>& settlements,
                                         std::optional<QString> absentTime) const {
        ReceiptPaymentGroupNode group{.title = std::move(title)};
        const auto& time = settlements.front()->timeSecStr;
        group.time = time ? std::optional<QString>(qs(time)) : absentTime;
        for (const auto* s : settlements) group.lines.push_back(paymentLine(*s));
        return group;
    }

    bool hasPresaleGoods() const {
        for (const auto& line : lines())
            if (line.promotionActType == order_code::kPresaleLine) return true;
        return false;
    }

    // Prints the payments in one of three shapes. Presale goods that are neither on credit nor
    // returned get a deposit group and a balance group. Other orders without credit whose
    // settlements share one stage get plain lines. The rest, credit orders included, get a
    // numbered group for each stage.
    void addPayments() {
        if (!isOn(totalItem(&data_module::ReceiptTotal::payment))) return;
        std::vector<const SettlementVo*> settlements;
        // Subtracting from zero turns the test into one for negative amounts: -5 becomes 5 and is
        // left out, while 0 and 5 stay. The collected pointers refer to the order's own list,
        // which is not changed during the build.
        if (order_.settlementList)
            for (const auto& s : *order_.settlementList)
                if (!isPositive(
                        core_module::CalculatorCore("0", kReceiptScale).subtract(view(s.amount)).raw()))
                    settlements.push_back(&s);
        // Leaving before the divider and the heading are added keeps them from standing over an
        // empty section.
        if (settlements.empty()) return;

        nodes_.push_back(ReceiptDividerNode::dotted);
        const auto* heading = totalItem(&data_module::ReceiptTotal::payment);
        if (!labelOf(heading).isEmpty())
            nodes_.push_back(
                ReceiptTextNode{.text = labelOf(heading), .role = ReceiptTextRole::left, .bold = false});

        const bool credit = form() && form()->orderType == order_code::kCreditOrder;
        if (!credit && hasPresaleGoods() && !status2_) {
            std::vector<const SettlementVo*> deposit, balance;
            for (const auto* s : settlements) {
                // A settlement without a stage counts as part of the deposit, like stage 0.
                if (!s->paymentStage || *s->paymentStage == 0)
                    deposit.push_back(s);
                else if (*s->paymentStage == 1)
                    balance.push_back(s);
            }
            const QString dash = QStringLiteral("--");
            if (!deposit.empty()) nodes_.push_back(paymentGroup(s_.deposit_payment_time(), deposit, dash));
            if (!balance.empty()) nodes_.push_back(paymentGroup(s_.balance_payment_time(), balance, dash));
            return;
        }
        std::set<std::optional<int64_t>> stages;
        for (const auto* s : settlements) stages.insert(s->paymentStage);
        if (!credit && stages.size() <= 1) {
            for (const auto* s : settlements) nodes_.push_back(paymentLine(*s));
            return;
        }
        // The map keeps the stages in ascending order, and the printed number is one higher:
        // stages 0 and 1 become payments 1 and 2. A missing stage joins stage 0.
        std::map<int64_t, std::vector<const SettlementVo*>> byStage;
        for (const auto* s : settlements) byStage[s->paymentStage.value_or(0)].push_back(s);
        for (const auto& [stage, group] : byStage)
            nodes_.push_back(paymentGroup(s_.payment() + QLatin1Char(' ') + QString::number(stage + 1), group,
                                          std::nullopt));
    }

    // A part-paid sale: what is still owed, under what was paid.
    void addBalanceDue() {
        // No template switch governs this line; it depends on the amount alone.
        const auto balance = formText(&data_module::OrdersFormVo::balanceDueAmount);
        if (isPositive(view(balance)))
            nodes_.push_back(keyValue(s_.balance_due(), money(view(balance)), false));
    }

    // Static, so that its address can be handed to the resolver as a callback. The text of the tax
    // type comes first; without a type, or with an empty text, the rate itself becomes the label.
    static QString summaryLabel(const std::optional<data_module::TaxTypeEntity>& type,
                                const std::string& rate) {
        if (type) {
            const QString label = type->displayText();
            if (!label.isEmpty()) return label;
        }
        return core_module::MoneyFormatter::format(rate, {.decimalDigits = 2}) + QLatin1Char('%');
    }

    // A returned failure stops the build; none means either that the table was added or that there
    // was nothing to print. The tax-free flag and the switch are tested before the resolver runs,
    // so a receipt that shows no summary cannot fail on its tax lines.
    std::optional<data_module::PricingFailure> addTaxSummary() {
        if (form() && form()->isTaxFree == 1) return std::nullopt;
        if (!template_ || !template_->total || !isOn(totalItem(&data_module::ReceiptTotal::taxSummary)))
            return std::nullopt;
        std::vector<PosTaxSummaryLine> taxLines;
        taxLines.reserve(lines().size());
        for (const auto& line : lines()) taxLines.push_back(PosTaxSummaryLine::from(line, line.saleTaxRate));
        auto resolved = PosTaxSummaryResolver::resolve(taxLines, &summaryLabel);
        if (resolved.isLeft()) return resolved.left();
        const auto& rows = resolved.right();
        if (rows.empty()) return std::nullopt;
        ReceiptTableNode table;
        // Two summary rows share one table row: three of them give a pair and then a single cell
        // on the left.
        for (std::size_t i = 0; i < rows.size(); i += 2) {
            std::vector<ReceiptTableCellNode> cells;
            for (std::size_t j = i; j < std::min(i + 2, rows.size()); ++j)
                cells.push_back({.text = rows[j].label + QLatin1Char(' ') + currencyText(rows[j].taxAmount),
                                 .flex = 1,
                                 .alignment = j == i ? ReceiptTableCellAlignment::left
                                                     : ReceiptTableCellAlignment::right});
            if (cells.size() == 2) {
                // Lengths are counted in code points, so a character that takes two UTF-16 units
                // counts once. The longer text gets three of five shares: 14 characters against 9
                // give flex 3 and 2, while equal lengths keep 1 and 1.
                const auto first = cells[0].text.toUcs4().size();
                const auto second = cells[1].text.toUcs4().size();
                if (first > second) cells[0].flex = 3, cells[1].flex = 2;
                if (first < second) cells[0].flex = 2, cells[1].flex = 3;
            }
            table.rows.push_back({.cells = std::move(cells)});
        }
        nodes_.push_back(std::move(table));
        return std::nullopt;
    }

    // Each of the two sections brings the divider in front of it, and build adds the one behind
    // them. If a section comes back empty, the dividers meet and collapseDividers merges them.
    void addOfficialBlock() {
        if (!showsOfficialReceipt(printData_)) return;
        nodes_.push_back(ReceiptDividerNode::dotted);
        for (auto& node :
             buildOfficialTaxBandSection(template_ ? template_->total : std::nullopt, printData_))
            nodes_.push_back(std::move(node));
        nodes_.push_back(ReceiptDividerNode::dotted);
        for (auto& node : buildOfficialScuSection(printData_, status2_)) nodes_.push_back(std::move(node));
    }

    // An enabled item is printed even with an empty value. A caller that wants the line hidden in
    // that case has to test the value first, as is done for peopleName.
    void addInformation(const ReceiptValue* item, const QString& value) {
        if (isOn(item))
            nodes_.push_back(keyValue(labelOf(item), value, false, ReceiptKeyValueStyle::naturalTitle));
    }

    void addDocumentInformation() {
        using D = data_module::ReceiptDocument;
        using F = data_module::OrdersFormVo;
        addInformation(documentItem(&D::documentNumber), qs(formText(&F::number)));
        addInformation(documentItem(&D::receiptNo), qs(formText(&F::subNumber)));
        const QString people = qs(formText(&F::peopleName));
        if (!people.isEmpty()) addInformation(documentItem(&D::peopleName), people);
        // Several identifiers share one line: P1 and P2 print as "P1,P2".
        if (form() && form()->paymentIdentifier && !form()->paymentIdentifier->empty()) {
            QStringList identifiers;
            for (const auto& id : *form()->paymentIdentifier) identifiers << QString::fromStdString(id);
            addInformation(documentItem(&D::paymentIdentifier), identifiers.join(QLatin1Char(',')));
        }
        // A sale shows its creation time, and anything else shows the return time.
        addInformation(documentItem(&D::documentDate),
                       qs(formText(sale_ ? &F::gmtCreateSecStr : &F::returnTimeSecStr)));
        addInformation(documentItem(&D::servedBy), qs(formText(&F::cashierName)));
    }

    void addClosingNote() {
        // the note prints whenever it has a text, switched on or not
        const QString note = labelOf(otherItem(&data_module::ReceiptOther::notes));
        if (!note.isEmpty())
            nodes_.push_back(ReceiptTextNode{.text = note, .role = ReceiptTextRole::center, .bold = false});
    }

    // lines() returns a reference, so the empty list it falls back on must outlast the call.
    static inline const std::vector<PosInfoVo> kNoLines{};

    const data_module::OrdersVo& order_;
    const EtimsPrintData& printData_;
    const std::optional<data_module::ReceiptEntity>& template_;
    const ReceiptStoreInfo& store_;
    pos_module::PosTexts s_;
    bool sale_ = false;
    bool status2_ = false;
    bool showTaxRate_ = false;
    core_module::QuantityElement quantityTotal_ = core_module::QuantityElement::from(0);
    std::vector<ReceiptRenderNode> nodes_;
};

}  // namespace

// Gives an empty result when the user service is not registered or when reading it throws; the
// builder then leaves out both store lines.
ReceiptStoreInfo storeAddressAndName() {
    try {
        if (!core_module::DI::isRegistered<service_module::UserOpenService>()) return {};
        const auto users = core_module::DI::get<service_module::UserOpenService>();
        const auto user = users->openUser();
        QString address;
        // The three parts join as "Street 1, Town, Region". The blanks are added for missing parts
        // too, so a province alone keeps two of them in front.
        if (!user.detailAddress.isEmpty()) address += user.detailAddress + QLatin1Char(',');
        address += QLatin1Char(' ');
        if (!user.cityName.isEmpty()) address += user.cityName + QLatin1Char(',');
        address += QLatin1Char(' ') + user.provinceName;
        ReceiptStoreInfo info{.name = users->storeName()};
        // With all parts empty the text is two blanks. Testing the trimmed text leaves the address
        // absent then, so no blank line is printed; the stored address itself is not trimmed.
        if (!address.trimmed().isEmpty()) info.address = address;
        return info;
    } catch (...) {
        // a receipt prints without the store rather than not at all
        return {};
    }
}

// Looks up the store itself; the other overload takes it as an argument and does not ask the user
// service.
data_module::PricingResult<ReceiptRenderDocument> ReceiptRenderDocumentBuilder::build(
    const data_module::OrdersVo& order, const EtimsPrintData& printData,
    const std::optional<data_module::ReceiptEntity>& receiptTemplate) {
    return build(order, printData, receiptTemplate, storeAddressAndName());
}

data_module::PricingResult<ReceiptRenderDocument> ReceiptRenderDocumentBuilder::build(
    const data_module::OrdersVo& order, const EtimsPrintData& printData,
    const std::optional<data_module::ReceiptEntity>& receiptTemplate, const ReceiptStoreInfo& store) {
    // Each call gets a fresh builder, so nodes and quantities of one receipt cannot reach the
    // next.
    return DocumentBuilder(order, printData, receiptTemplate, store).build();
}

}  // namespace pos_module
