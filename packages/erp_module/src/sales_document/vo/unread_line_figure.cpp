/*
 * Turns the keys of a line's unreadable figures into one refusal text that gives the figure, the
 * line and the goods name.
 */
#include "erp_module/src/sales_document/vo/unread_line_figure.h"

#include "core_base/src/helper/string_ext.h"
#include "erp_module/generated/l10n/erp_texts.h"

namespace erp_module {

std::optional<QString> unreadLineFigureRefusal(const std::vector<std::string>& unreadFigures,
                                               const std::string& goodsName, std::size_t index,
                                               bool pricesIncludeTax) {
    const erp_module::ErpTexts s;
    const std::string priceKey = pricesIncludeTax ? "priceIncludingTax" : "price";
    for (const auto& key : unreadFigures) {
        QString figure;
        if (key == priceKey) figure = s.price();
        if (key == "nums") figure = s.quantity();
        if (key == "discount") figure = s.discount();
        // A key that is none of the three, such as the price key of the other tax mode, leaves the
        // figure empty and is passed over.
        if (figure.isEmpty()) continue;
        return core_module::StringExt::fillEach(
            s.the_figure_of_line_sent_by_the_server_cannot_be_read(),
            {figure, QString::number(index + 1), QString::fromStdString(goodsName)});
    }
    return std::nullopt;
}

}  // namespace erp_module
