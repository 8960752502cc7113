#pragma once
// The editor of the journal grid's kind column: a list of the three
// categories (business, private, commute) in the screen's words. The
// chosen category's name ("business", "private", "commute") goes into the
// cell's Qt::UserRole, which the window reads as the edit.
#include <QStyledItemDelegate>

#include <array>

class CategoryDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The words shown for business, private and commute.
    void set_words(const std::array<QString, 3>& words) { words_ = words; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::array<QString, 3> words_;
};
