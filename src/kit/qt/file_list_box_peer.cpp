/*
 * Shows the control's file names and selection in a Qt list and reports the user's selection back.
 * The widget calls OnInputHandled after each key or mouse event, and ReportSelection then compares
 * all rows with the control. Changes coming from the control do not pass through that callback, so
 * they are not reported as the user's.
 */
#include "file_list_box_peer.h"

#include <vector>

#include "row_delegate.h"

namespace kit::qt {

void InputListWidget::InputHandled() {
  if (OnInputHandled) OnInputHandled();
}

void InputListWidget::keyPressEvent(QKeyEvent* event) {
  // The base class goes first, so that the selection is already the new one when it is reported;
  // the mouse handlers keep the same order.
  QListWidget::keyPressEvent(event);
  InputHandled();
}

void InputListWidget::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  InputHandled();
}

void InputListWidget::mouseMoveEvent(QMouseEvent* event) {
  QListWidget::mouseMoveEvent(event);
  InputHandled();
}

void InputListWidget::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  InputHandled();
}

FileListBoxPeer::FileListBoxPeer(TFileListBox& list) : WidgetPeer(list), list_(list) {
  InputListWidget& widget = Widget();
  widget.setSelectionMode(list.MultiSelect() ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
  widget.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  widget.setUniformItemSizes(true);
  widget.setItemDelegate(new RowDelegate(list.ItemHeight(), 0, &widget));
  widget.OnInputHandled = [this] { ReportSelection(); };
  ShowItems();
}

void FileListBoxPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Items) ShowItems();
  if (aspect == Aspect::Selection) ShowSelection();
}

void FileListBoxPeer::ShowItems() {
  InputListWidget& widget = Widget();
  widget.clear();
  for (const std::string& name : list_.Items()) widget.addItem(DisplayText(name));
  ShowSelection();
}

void FileListBoxPeer::ShowSelection() {
  InputListWidget& widget = Widget();
  // Rows are matched by number alone, so nothing is compared while the widget and the control hold
  // different counts.
  if (widget.count() != list_.Count()) return;
  for (int row = 0; row < widget.count(); ++row) {
    QListWidgetItem* item = widget.item(row);
    if (item->isSelected() != list_.Selected(row)) item->setSelected(list_.Selected(row));
  }
  if (list_.ItemIndex() >= 0 && widget.currentRow() != list_.ItemIndex()) {
    // NoUpdate moves the current row without touching the selection just set; a plain
    // setCurrentRow would also select.
    widget.setCurrentRow(list_.ItemIndex(), QItemSelectionModel::NoUpdate);
  }
}

void FileListBoxPeer::ReportSelection() {
  const InputListWidget& widget = Widget();
  if (widget.count() != list_.Count()) return;
  std::vector<bool> selected(static_cast<std::size_t>(widget.count()));
  bool changed = false;
  for (int row = 0; row < widget.count(); ++row) {
    // The whole selection is collected, since one click with Shift can change many rows at once.
    selected[row] = widget.item(row)->isSelected();
    changed = changed || selected[row] != list_.Selected(row);
  }
  // Moving the focus rectangle alone is no change of selection.
  if (changed) list_.UserSelect(std::move(selected), widget.currentRow());
}

}  // namespace kit::qt
