#pragma once
// A read-only value with its translated caption, as a new row of a form.
class QFormLayout;
class QLineEdit;

namespace vxp::monitor {

QLineEdit* addReadOnlyField(QFormLayout& form, const char* caption, const char* objectName);

} // namespace vxp::monitor
