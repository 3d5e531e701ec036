#pragma once
// The about box (TFormSobre): the program's name, its version and the brand's
// web site.
#include <QDialog>

namespace vxp::app {

class TFormSobre final : public QDialog {
    Q_OBJECT
  public:
    explicit TFormSobre(QWidget* parent = nullptr);
};

} // namespace vxp::app
