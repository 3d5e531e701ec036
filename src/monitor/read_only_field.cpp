/*
 * Adds one read-only line edit with a translated caption as a new row of the form. The edit is
 * created with the form's parent widget as its parent.
 */
#include "monitor/read_only_field.h"

#include "catalog/language.h"

#include <QFormLayout>
#include <QLineEdit>

namespace vxp::monitor {

QLineEdit* addReadOnlyField(QFormLayout& form, const char* caption, const char* objectName) {
    auto* edit = new QLineEdit(form.parentWidget());
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setReadOnly(true);
    form.addRow(catalog::lookup(caption), edit);
    return edit;
}

} // namespace vxp::monitor
