#include "store/purchase_check.h"

#include <cmath>

#include "store/km_text.h"

namespace tripdesk::store {

void check_purchase(const Purchase& p) {
    // Written so that a NaN, which compares false with everything, is refused too.
    if (!(std::isfinite(p.quantity) && p.quantity > 0.0)) throw PurchaseRefused(Text(kPurchaseQuantityText, km_text(p.quantity)));
    if (!(std::isfinite(p.net) && p.net > 0.0)) throw PurchaseRefused(Text(kPurchaseNetText, km_text(p.net)));
    if (!(std::isfinite(p.vat) && p.vat >= 0.0)) throw PurchaseRefused(Text(kPurchaseVatText, km_text(p.vat)));
}

}  // namespace tripdesk::store
