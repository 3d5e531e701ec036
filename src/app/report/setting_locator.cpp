/*
 * Finds the editor's tab whose caption is exactly the page and makes it current. It then searches
 * that page's item views for a column headed by the setting and a row titled by the item, and
 * selects, scrolls to and focuses that cell.
 */
#include "app/report/setting_locator.h"

#include "editor/frame/programming_frame.h"

#include <QAbstractItemView>
#include <QTabWidget>

namespace vxp::app {

namespace {

// Header texts are compared after trimming, so a header padded with spaces still matches. The
// first matching section wins, and -1 means none did.
int sectionTitled(const QAbstractItemModel& model, Qt::Orientation orientation, const QString& title) {
    const int count = orientation == Qt::Horizontal ? model.columnCount() : model.rowCount();
    for (int section = 0; section < count; ++section)
        if (model.headerData(section, orientation).toString().trimmed() == title) return section;
    return -1;
}

// The grid's row titled item: by its header, else by its first cell.
int rowTitled(const QAbstractItemModel& model, const QString& item) {
    if (const int row = sectionTitled(model, Qt::Vertical, item); row >= 0) return row;
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 0).data().toString().trimmed() == item) return row;
    return -1;
}

void selectCell(QWidget& page, const QString& setting, const QString& item) {
    // A setting outside a grid has no item, so only the page is shown.
    if (item.isEmpty()) return;
    for (auto* view : page.findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* model = view->model();
        if (model == nullptr) continue;
        const int column = sectionTitled(*model, Qt::Horizontal, setting);
        const int row = column >= 0 ? rowTitled(*model, item) : -1;
        // A view that lacks the column or the row is passed over, and the first view with both is
        // used. When no view matches, the page is shown without any change to the selection.
        if (row < 0) continue;
        view->setCurrentIndex(model->index(row, column));
        view->scrollTo(model->index(row, column));
        view->setFocus();
        return;
    }
}

} // namespace

bool showSetting(editor::TFrameProgramacao& frame, const QString& page, const QString& setting,
                 const QString& item) {
    QTabWidget& pager = frame.pager();
    for (int index = 0; index < pager.count(); ++index) {
        // Captions are compared exactly, untrimmed, and the first tab with that caption is chosen.
        // True is returned even when no cell was found on it.
        if (pager.tabText(index) != page) continue;
        pager.setCurrentIndex(index);
        selectCell(*pager.widget(index), setting, item);
        return true;
    }
    return false;
}

} // namespace vxp::app
