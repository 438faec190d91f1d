#pragma once

#include <QStyledItemDelegate>

namespace kit::qt {

// The role under which a list item keeps its depth of indentation.
inline constexpr int kIndentLevelRole = Qt::UserRole;

// Draws list items at a fixed height, each indented by its level.
class RowDelegate : public QStyledItemDelegate {
 public:
  RowDelegate(int rowHeight, int indentStep, QObject* parent);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  int Indent(const QModelIndex& index) const;

  int rowHeight_;
  int indentStep_;
};

}  // namespace kit::qt
