// Purchases refused for a quantity, net price or VAT out of range, whether
// added or corrected: the Slovak text names the value and nothing is written.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>

#include "store/purchase_check.h"
#include "store/purchases.h"
#include "store/store.h"

namespace tripdesk::store {
namespace {

using namespace std::chrono;

// A fixed date, so the query from kDay to kDay in each test returns exactly the purchases written
// here.
constexpr CalendarDate kDay{year(2009), month(3), day(15)};

// A valid fuel purchase with 40 l, net 55.2 and VAT 11.04; every case in kRefusals starts from it
// and spoils just one field.
Purchase fuel() { return Purchase{0, kDay, PurchaseKind::fuel, 40.0, "l", 55.2, 11.04, "Shell Senec"}; }

// One refused case: a label for the failure output, a function that breaks one field of a
// purchase, and the exact message the refusal must carry.
struct Refusal {
    const char* what;
    void (*spoil)(Purchase&);
    std::string message;
};

// Quantity is tried at zero, negative, minus zero and NaN, the net price at zero, negative and
// infinity, and VAT negative. The message repeats the value as given, so -0.0 must print as "-0"
// and NaN as "nan".
const Refusal kRefusals[] = {
    {"no quantity", [](Purchase& p) { p.quantity = 0.0; }, "Množstvo nákupu musí byť číslo väčšie ako 0, zadané je 0"},
    {"a returned quantity", [](Purchase& p) { p.quantity = -40.0; },
     "Množstvo nákupu musí byť číslo väčšie ako 0, zadané je -40"},
    {"minus zero", [](Purchase& p) { p.quantity = -0.0; }, "Množstvo nákupu musí byť číslo väčšie ako 0, zadané je -0"},
    {"no number", [](Purchase& p) { p.quantity = std::numeric_limits<double>::quiet_NaN(); },
     "Množstvo nákupu musí byť číslo väčšie ako 0, zadané je nan"},
    {"for nothing", [](Purchase& p) { p.net = 0.0; }, "Cena nákupu bez DPH musí byť číslo väčšie ako 0, zadaná je 0"},
    {"a negative price", [](Purchase& p) { p.net = -0.01; },
     "Cena nákupu bez DPH musí byť číslo väčšie ako 0, zadaná je -0.01"},
    // The ledger could not read an infinity back: the purchase would vanish.
    {"an endless price", [](Purchase& p) { p.net = std::numeric_limits<double>::infinity(); },
     "Cena nákupu bez DPH musí byť číslo väčšie ako 0, zadaná je inf"},
    {"a negative VAT", [](Purchase& p) { p.vat = -11.04; }, "DPH nákupu musí byť číslo 0 alebo väčšie, zadaná je -11.04"},
};

// Runs the write and returns the refusal text. It returns "stored" when nothing is thrown, so a
// write that went through fails the comparison with a readable value. Exceptions of any other type
// pass through and fail the test.
std::string refusal_of(const std::function<void()>& write) {
    try {
        write();
    } catch (const PurchaseRefused& e) {
        // The exception's what() must be the Slovak form of its text, so callers that only read
        // what() still show the Slovak message.
        EXPECT_EQ(e.text().slovak(), e.what());
        return e.what();
    }
    return "stored";
}

TEST(Purchases, AQuantityOrPriceOutOfRangeIsRefusedAndNothingWritten) {
    Store store = Store::in_memory();
    // One purchase is stored first, so each correction has a real target, and the chain's entry
    // count is taken after it as the baseline.
    const Purchase stored = add_purchase(store.db(), "BA-123AB", fuel(), Author::now());
    const int64_t entries = check_chain(store.db()).entries;
    // The correction note carries a required reason, so each refusal below can only come from the
    // spoiled value.
    EditNote note;
    note.reason = "preklep";
    note.reason_required = true;
    for (const Refusal& r : kRefusals) {
        Purchase added = fuel();
        r.spoil(added);
        // Each spoiled value is tried twice, as a new purchase and as a correction of the stored
        // one.
        EXPECT_EQ(refusal_of([&] { add_purchase(store.db(), "BA-123AB", added, Author::now()); }), r.message) << r.what;
        Purchase corrected = stored;
        r.spoil(corrected);
        EXPECT_EQ(refusal_of([&] { correct_purchase(store.db(), "BA-123AB", corrected, note); }), r.message) << r.what;
    }
    // An unchanged entry count shows that no refused add or correction left anything in the
    // ledger.
    EXPECT_EQ(check_chain(store.db()).entries, entries);
    const auto kept = purchases(store.db(), "BA-123AB", kDay, kDay);
    ASSERT_EQ(kept.size(), 1u);
    // The stored purchase is read back unchanged and without corrections, so no refused correction
    // was applied.
    EXPECT_EQ(kept[0].purchase, stored);
    EXPECT_TRUE(kept[0].corrections.empty());
}

// A seller who charges no VAT, and a small amount, are real purchases.
TEST(Purchases, NoVatAndSmallAmountsAreStored) {
    Store store = Store::in_memory();
    // Zero VAT, net 0.01 and quantity 0.125 kWh lie at the allowed edges, where VAT may be 0 but
    // net and quantity must only exceed 0.
    Purchase charge = fuel();
    charge.kind = PurchaseKind::electricity;
    charge.unit = "kWh";
    charge.quantity = 0.125;
    charge.net = 0.01;
    charge.vat = 0.0;
    const Purchase stored = add_purchase(store.db(), "BA-123AB", charge, Author::now());
    // fuel() carries number 0, yet the stored copy has 1, so add_purchase assigns the number
    // itself, starting at 1 in an empty store.
    EXPECT_EQ(stored.number, 1);
    const auto kept = purchases(store.db(), "BA-123AB", kDay, kDay);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].purchase, stored);
}

}  // namespace
}  // namespace tripdesk::store
