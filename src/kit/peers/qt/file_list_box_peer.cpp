#include "file_list_box_peer.h"

#include <vector>

#include "property_events.h"
#include "row_delegate.h"

namespace kit::qt {

namespace {

MouseButton ButtonOf(Qt::MouseButton button) {
  if (button == Qt::LeftButton) return MouseButton::Left;
  if (button == Qt::RightButton) return MouseButton::Right;
  return MouseButton::Other;
}

}  // namespace

void InputListWidget::InputHandled(const ListInput& input) {
  if (OnInputHandled) OnInputHandled(input);
}

void InputListWidget::keyPressEvent(QKeyEvent* event) {
  QListWidget::keyPressEvent(event);
  InputHandled(ListInput::Other());
}

// Presses on the scroll bars go to the bars; this sees those on the rows and below them.
void InputListWidget::mousePressEvent(QMouseEvent* event) {
  // Where the press was before the widget scrolls to the row it lands on.
  const int row = indexAt(event->position().toPoint()).row();
  QListWidget::mousePressEvent(event);
  InputHandled(ListInput::Press(ButtonOf(event->button()), row));
}

void InputListWidget::mouseMoveEvent(QMouseEvent* event) {
  QListWidget::mouseMoveEvent(event);
  InputHandled(ListInput::Other());
}

void InputListWidget::mouseReleaseEvent(QMouseEvent* event) {
  QListWidget::mouseReleaseEvent(event);
  InputHandled(ListInput::Other());
}

FileListBoxPeer::FileListBoxPeer(TFileListBox& list) : WidgetPeer(list), list_(list) {
  InputListWidget& widget = Widget();
  widget.setSelectionMode(list.MultiSelect() ? QAbstractItemView::ExtendedSelection
                                             : QAbstractItemView::SingleSelection);
  widget.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  widget.setUniformItemSizes(true);
  widget.setItemDelegate(new RowDelegate(list.ItemHeight(), 0, &widget));
  widget.OnInputHandled = [this](const ListInput& input) { ReportSelection(input); };
  ShowItems();
}

void FileListBoxPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Items) ShowItems();
  if (aspect == Aspect::Selection) ShowSelection();
  if (aspect == Aspect::Announcement) ShowItemDescription(Widget().hasFocus());
}

void FileListBoxPeer::ShowItems() {
  QStringList names;
  names.reserve(list_.Count());
  for (const std::string& name : list_.Items()) names.append(DisplayText(name));
  InputListWidget& widget = Widget();
  widget.clear();
  widget.addItems(names);  // at once: one insertion, not one per name
  describedRow_ = -1;
  heardRow_ = -1;
  ShowSelection();
}

std::vector<bool> FileListBoxPeer::WidgetSelection() const {
  const InputListWidget& widget = Widget();
  std::vector<bool> selected(static_cast<std::size_t>(widget.count()), false);
  for (const QModelIndex& index : widget.selectionModel()->selectedIndexes()) {
    selected[static_cast<std::size_t>(index.row())] = true;
  }
  return selected;
}

// The control's selection as runs of rows, set in one step: item by item, each change would be
// announced and merged on its own.
void FileListBoxPeer::ShowSelection() {
  InputListWidget& widget = Widget();
  if (widget.count() != list_.Count()) return;
  const std::vector<bool>& wanted = list_.Selection();
  if (WidgetSelection() != wanted) {
    QItemSelection selection;
    const int count = widget.count();
    for (int first = 0; first < count; ++first) {
      if (!wanted[first]) continue;
      int last = first;
      while (last + 1 < count && wanted[last + 1]) ++last;
      selection.select(widget.model()->index(first, 0), widget.model()->index(last, 0));
      first = last;
    }
    widget.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
  }
  if (list_.ItemIndex() >= 0 && widget.currentRow() != list_.ItemIndex()) {
    widget.setCurrentRow(list_.ItemIndex(), QItemSelectionModel::NoUpdate);
  }
  ShowItemDescription(false);
}

void FileListBoxPeer::ReportSelection(const ListInput& input) {
  const InputListWidget& widget = Widget();
  if (widget.count() != list_.Count()) return;
  list_.UserInput(input, WidgetSelection(), widget.currentRow());
  ShowItemDescription(false);
  heardRow_ = widget.currentRow();
}

// Only the item under the cursor is described, so that a change costs the same in any list.
// Screen readers read the description with the item when the cursor moves to it, and say
// themselves when Space selects it; a new total is told.
void FileListBoxPeer::ShowItemDescription(bool tell) {
  InputListWidget& widget = Widget();
  const int row = widget.currentRow();
  if (describedRow_ != row && describedRow_ >= 0 && describedRow_ < widget.count()) {
    widget.item(describedRow_)->setData(Qt::AccessibleDescriptionRole, QVariant());
  }
  describedRow_ = -1;
  if (row < 0 || row >= list_.Count() || widget.count() != list_.Count()) return;
  const QString description = DisplayText(list_.ItemDescription(row));
  describedRow_ = row;
  QListWidgetItem& item = *widget.item(row);
  if (item.data(Qt::AccessibleDescriptionRole).toString() == description) return;
  item.setData(Qt::AccessibleDescriptionRole, description);
  // A screen reader reads the description of an item that the cursor has just reached by
  // itself, once the input is handled.
  if (tell && row == heardRow_) TellItemDescriptionChanged(widget, row);
}

}  // namespace kit::qt
