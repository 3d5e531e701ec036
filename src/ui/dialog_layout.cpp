/*
 * Helpers that build dialog pieces the same way: buttons without auto-default, a button row split
 * by a stretch, and a form stacked over a button row. keepTitleVisible widens a dialog's layout so
 * the window is at least as wide as its bold title plus room for the title-bar buttons. It reads
 * the title and the layout as they are when it is called, so it must run after both are set.
 */
#include "ui/dialog_layout.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace vxp::ui {
namespace {

// The window icon and the minimise, maximise and close buttons of a title bar.
constexpr int kTitleBarButtons = 150;

} // namespace

QPushButton* dialogButton(QWidget* parent, const QString& text, const char* objectName) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
    // Without auto-default, pressing Enter in a field does not press this button.
    button->setAutoDefault(false);
    return button;
}

QBoxLayout* buttonRow(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right) {
    auto* row = new QHBoxLayout;
    for (QPushButton* button : left)
        row->addWidget(button);
    row->addStretch();
    for (QPushButton* button : right)
        row->addWidget(button);
    return row;
}

void layOutForm(QWidget* dialog, std::initializer_list<LabelledField> fields, QBoxLayout* buttons) {
    auto* form = new QFormLayout;
    for (const LabelledField& field : fields)
        form->addRow(field.label, field.field);
    auto* layout = new QVBoxLayout(dialog);
    layout->addLayout(form);
    layout->addLayout(buttons);
    keepTitleVisible(dialog);
}

void keepTitleVisible(QWidget* dialog) {
    // Title bars show the title in the bold variant of the desktop's font.
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    // The title's width in bold plus a fixed allowance; for example, a 200-pixel title gives a
    // minimum width of 350 pixels.
    const int width = QFontMetrics(titleFont).horizontalAdvance(dialog->windowTitle()) + kTitleBarButtons;
    // A box layout takes a strut directly, and a grid gets a full-width spacer row below its last
    // row. Any other layout, or no layout, is left unchanged.
    if (auto* box = qobject_cast<QBoxLayout*>(dialog->layout()))
        box->addStrut(width);
    else if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout()))
        grid->addItem(new QSpacerItem(width, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace vxp::ui
