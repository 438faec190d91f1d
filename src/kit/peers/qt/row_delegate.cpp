/*
 * Gives list rows one fixed height and adds the same indent when measuring as when painting, so
 * the width reported has room for the shifted content.
 */
#include "row_delegate.h"

namespace kit::qt {

RowDelegate::RowDelegate(int rowHeight, int indentStep, QObject* parent)
    : QStyledItemDelegate(parent), rowHeight_(rowHeight), indentStep_(indentStep) {}

int RowDelegate::Indent(const QModelIndex& index) const {
  return index.data(kIndentLevelRole).toInt() * indentStep_;
}

QSize RowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  return {QStyledItemDelegate::sizeHint(option, index).width() + Indent(index), rowHeight_};
}

void RowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
  QStyleOptionViewItem indented = option;
  // Only the left edge moves: level 2 with a step of 10 starts 20 pixels further in.
  indented.rect.setLeft(option.rect.left() + Indent(index));
  QStyledItemDelegate::paint(painter, indented, index);
}

}  // namespace kit::qt
