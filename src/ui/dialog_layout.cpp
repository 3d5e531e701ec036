#include "ui/dialog_layout.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace vxp::ui {

QPushButton* dialogButton(QWidget* parent, const QString& text, const char* objectName) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(objectName));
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
}

} // namespace vxp::ui
