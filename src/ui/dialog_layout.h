#pragma once
// The look shared by the operator dialogs: labelled boxes above, a row of
// buttons below.
#include <QString>

#include <initializer_list>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace vxp::ui {

struct LabelledField {
    QString label; // translated
    QWidget* field;
};

// A button with its (translated) text; Enter does not press it unless it is
// made the default.
QPushButton* dialogButton(QWidget* parent, const QString& text, const char* objectName);

// Buttons in a row: left ones at the left, right ones at the right.
QBoxLayout* buttonRow(std::initializer_list<QPushButton*> left, std::initializer_list<QPushButton*> right);

// The dialog's whole layout: the labelled fields, then the buttons; the
// dialog's title is set before.
void layOutForm(QWidget* dialog, std::initializer_list<LabelledField> fields, QBoxLayout* buttons);

// Keeps the dialog, once laid out in a box or a grid, at least as wide as its title
// needs in a title bar beside the window's icon and buttons, so a short form
// never cuts its own title.
void keepTitleVisible(QWidget* dialog);

} // namespace vxp::ui
