/*
 * Fills a list widget from the control's directory entries and passes highlights and double clicks
 * back as row numbers. Rows are rebuilt whole whenever the items change, so a row number always
 * refers to the latest fill.
 */
#include "directory_list_box_peer.h"

#include <QStyle>

#include "row_delegate.h"

namespace kit::qt {

DirectoryListBoxPeer::DirectoryListBoxPeer(TDirectoryListBox& list)
    : WidgetPeer(list), list_(list) {
  QListWidget& widget = Widget();
  widget.setSelectionMode(QAbstractItemView::SingleSelection);
  widget.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The view does not own its delegate, so the widget is made its parent.
  widget.setItemDelegate(
      new RowDelegate(list.ItemHeight(), TDirectoryListBox::kIndentPerLevel, &widget));
  widget.setIconSize({16, 16});
  QObject::connect(&widget, &QListWidget::currentRowChanged, &widget,
                   [this](int row) { list_.UserHighlight(row); });
  QObject::connect(&widget, &QListWidget::itemDoubleClicked, &widget,
                   [this](QListWidgetItem* item) { list_.UserOpen(Widget().row(item)); });
  ShowItems();
}

void DirectoryListBoxPeer::ShowOwn(Aspect aspect) {
  if (aspect == Aspect::Items) ShowItems();
}

void DirectoryListBoxPeer::ShowItems() {
  QListWidget& widget = Widget();
  const QIcon openIcon = widget.style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = widget.style()->standardIcon(QStyle::SP_DirClosedIcon);
  widget.clear();
  for (const DirectoryEntry& entry : list_.Items()) {
    // Giving the widget as parent appends the item and hands over its ownership.
    auto* item =
        new QListWidgetItem(entry.open ? openIcon : closedIcon, DisplayText(entry.text), &widget);
    item->setData(kIndentLevelRole, entry.level);
  }
  // A negative index leaves the highlight alone. A changed row raises currentRowChanged, so the
  // control hears of this one too.
  if (list_.CurrentIndex() >= 0) widget.setCurrentRow(list_.CurrentIndex());
}

}  // namespace kit::qt
