#pragma once
// What a purchase must hold before it is stored or corrected: a quantity
// and a price without tax above 0 (a purchase of nothing, or for nothing, is
// a typing slip), and a tax of 0 or more (0 for a seller who charges none).
// Each is a finite number: the ledger could not read back an infinity.

#include "common/refusal.h"
#include "common/text.h"
#include "store/purchases.h"

namespace tripdesk::store {

// The value given.
inline constexpr TextId kPurchaseQuantityText{"txt_purchase_quantity",
                                              "Množstvo nákupu musí byť číslo väčšie ako 0, zadané je %s"};
inline constexpr TextId kPurchaseNetText{"txt_purchase_net",
                                         "Cena nákupu bez DPH musí byť číslo väčšie ako 0, zadaná je %s"};
inline constexpr TextId kPurchaseVatText{"txt_purchase_vat",
                                         "DPH nákupu musí byť číslo 0 alebo väčšie, zadaná je %s"};

// A purchase that is not stored: nothing was written.
class PurchaseRefused : public Refused {
public:
    using Refused::Refused;
};

// Throws PurchaseRefused naming the first value out of its range.
void check_purchase(const Purchase& purchase);

}  // namespace tripdesk::store
