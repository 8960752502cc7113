// Logic headers before Qt ones: Qt defines "slots" as a macro.
#include "store/trip_category.h"

#include "journal/ui/category_delegate.h"

#include <QComboBox>

#include <algorithm>

namespace {

using tripdesk::store::TripCategory;

// In the order of the words.
constexpr std::array<TripCategory, 3> kCategories = {TripCategory::business, TripCategory::private_use,
                                                     TripCategory::commute};

}  // namespace

// A new combo box is built for each edit. Item i shows words_[i] and carries the name of
// kCategories[i] as its data, so set_words must be given the words in business, private, commute
// order.
QWidget* CategoryDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
    auto* list = new QComboBox(parent);
    list->setObjectName("cmb_druh");
    for (size_t i = 0; i < kCategories.size(); ++i) {
        const std::string_view name = tripdesk::store::category_name(kCategories[i]);
        list->addItem(words_[i], QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
    }
    return list;
}

void CategoryDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* list = static_cast<QComboBox*>(editor);
    // Selects the item whose data equals the cell's UserRole name. findData gives -1 for an
    // unknown name, which is clamped to the first item, business.
    list->setCurrentIndex(std::max(0, list->findData(index.data(Qt::UserRole))));
}

void CategoryDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    // The name goes back into UserRole rather than the shown word, so the window reads the
    // category whatever the screen's language.
    model->setData(index, static_cast<QComboBox*>(editor)->currentData(), Qt::UserRole);
}
