#pragma once
// The lamps of the online frames (partitions, siren, outputs) and the output
// switches: a lamp with the button that turns its output on or off.
#include <QLabel>

class QPushButton;

namespace vxp::monitor {

class Lamp final : public QLabel {
    Q_OBJECT
  public:
    Lamp(const QString& caption, const QString& name, QWidget* parent = nullptr);
    void setLit(bool lit);
    bool lit() const { return lit_; }

  private:
    bool lit_ = false;
};

// "PGM n" and its button "Desliga PGM n" (lit) or "Liga PGM n".
class OutputSwitch final : public QWidget {
    Q_OBJECT
  public:
    OutputSwitch(int output, QWidget* parent = nullptr);
    int output() const { return output_; }
    QPushButton& button() { return *button_; }
    // The state the panel reported: lamp and caption follow, the button is enabled.
    void showState(bool lit);

  signals:
    void clicked(int output);

  private:
    int output_;
    Lamp* lamp_;
    QPushButton* button_;
};

} // namespace vxp::monitor
