#pragma once
// TFormAtualiza: tells the operator that a newer version exists and offers to
// download it. It closes with OK when the operator asks for the download.
#include <QDialog>

namespace vxp::app {

class TFormAtualiza final : public QDialog {
    Q_OBJECT
  public:
    // The versions as they are shown (normalised).
    TFormAtualiza(const QString& currentVersion, const QString& availableVersion, QWidget* parent = nullptr);
};

} // namespace vxp::app
