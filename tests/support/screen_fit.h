#pragma once
// Whether a window fits a 1366×768 laptop screen and shows every text it
// holds in full: what an installer sees on the smallest screen the program
// is used on.
#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWidget>

#include <memory>

namespace vxp::test_support {

// The screen less a 40-px task bar and a 30-px title bar.
inline constexpr QSize kLaptopClientArea{1366, 768 - 40 - 30};
// A title bar's window icon and its minimise, maximise and close buttons,
// beside the title.
inline constexpr int kTitleBarButtons = 150;

// Makes widgets created while it lives use the application's font scaled
// by factor, as the desktop's text scaling does.
class ScaledFont {
  public:
    explicit ScaledFont(qreal factor) : saved_(QApplication::font()) {
        QFont scaled = saved_;
        scaled.setPointSizeF(saved_.pointSizeF() * factor);
        QApplication::setFont(scaled);
    }
    ~ScaledFont() { QApplication::setFont(saved_); }
    ScaledFont(const ScaledFont&) = delete;
    ScaledFont& operator=(const ScaledFont&) = delete;

  private:
    QFont saved_;
};

inline QString nameOf(const QWidget& widget) {
    const QString name = widget.objectName();
    return QString::fromLatin1(widget.metaObject()->className()) + (name.isEmpty() ? QString() : u' ' + name);
}

inline QString withoutMnemonic(QString text) {
    return text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
}

// The window's own size and title: every problem as one line.
inline QStringList windowProblems(const QWidget& window) {
    QStringList problems;
    if (window.width() > kLaptopClientArea.width() || window.height() > kLaptopClientArea.height())
        problems << QStringLiteral("window %1×%2 exceeds %3×%4")
                        .arg(window.width())
                        .arg(window.height())
                        .arg(kLaptopClientArea.width())
                        .arg(kLaptopClientArea.height());
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    const int titleWidth = QFontMetrics(titleFont).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
    if (titleWidth > window.width())
        problems << QStringLiteral("title \"%1\" needs %2 px, window is %3 px wide")
                        .arg(window.windowTitle())
                        .arg(titleWidth)
                        .arg(window.width());
    return problems;
}

// A grid whose columns need more room than it has, or whose header or cell
// texts are cut.
inline QStringList gridProblems(const QTableView& grid) {
    QStringList problems;
    if (grid.horizontalScrollBar()->maximum() > 0)
        problems << nameOf(grid) + QStringLiteral(": columns cut at the side");
    const QHeaderView& header = *grid.horizontalHeader();
    const int margin = 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    const QFontMetrics metrics(header.font());
    const QAbstractItemView& cells = grid; // QTableView hides the column hint
    for (int column = 0; column < header.count(); ++column) {
        if (header.isSectionHidden(column)) continue;
        const QString title = grid.model()->headerData(column, Qt::Horizontal).toString();
        // A title may have several lines, or wrap at its spaces where the header wraps.
        const QRect room(0, 0, header.sectionSize(column) - margin, header.height());
        const int flags = Qt::AlignCenter | (header.defaultAlignment() & Qt::TextWordWrap);
        const QRect needed = metrics.boundingRect(room, flags, title);
        if (needed.width() > room.width() || (header.isVisibleTo(&grid) && needed.height() > room.height()))
            problems << nameOf(grid) + QStringLiteral(": header \"%1\" cut").arg(title);
        if (grid.model()->rowCount() > 0 && cells.sizeHintForColumn(column) > grid.columnWidth(column))
            problems << nameOf(grid) + QStringLiteral(": cells of \"%1\" cut").arg(title);
    }
    return problems;
}

// Labels, buttons, group titles and grids inside the window whose text does
// not fit the room they were given.
inline QStringList textProblems(const QWidget& window) {
    QStringList problems;
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty()) continue;
            const QRect room = label->contentsRect();
            const bool cut = label->wordWrap() ? label->heightForWidth(room.width()) > room.height()
                                               : label->sizeHint().width() > label->width();
            if (cut) problems << nameOf(*label) + QStringLiteral(": \"%1\" cut").arg(label->text());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            const int needed = button->fontMetrics().horizontalAdvance(withoutMnemonic(button->text()));
            if (!button->text().isEmpty() && needed > button->width())
                problems << nameOf(*button) + QStringLiteral(": \"%1\" cut").arg(button->text());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            if (group->minimumSizeHint().width() > group->width())
                problems << nameOf(*group) + QStringLiteral(": title \"%1\" cut").arg(group->title());
        } else if (const auto* grid = qobject_cast<const QTableView*>(widget)) {
            problems << gridProblems(*grid);
        }
    }
    return problems;
}

inline QStringList screenFitProblems(const QWidget& window) {
    return windowProblems(window) + textProblems(window);
}

} // namespace vxp::test_support
