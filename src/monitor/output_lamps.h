#pragma once
// The lamps of the online frames (partitions, siren, outputs) and the output
// switches: a lamp with the button that turns its output on or off.
#include <QLabel>

#include <optional>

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

// How an output switch reads: its lamp's caption (none: no lamp), its
// button's fixed caption (none: "Desliga PGM n" while lit, else "Liga PGM n"),
// and what follows "lampPgm" and "btnPgm" in the names of the two.
struct OutputSwitchLook {
    std::optional<QString> lamp;
    std::optional<QString> caption;
    QString name;
};

// A lamp and the button that switches its output; the button disables itself
// when clicked, until the panel's answer enables it again.
class OutputSwitch final : public QWidget {
    Q_OBJECT
  public:
    // "PGM n" and its button "Desliga PGM n" or "Liga PGM n".
    OutputSwitch(int output, QWidget* parent = nullptr);
    OutputSwitch(int output, const OutputSwitchLook& look, QWidget* parent = nullptr);
    int output() const { return output_; }
    QPushButton& button() { return *button_; }
    // The lamp alone follows the panel.
    void setLit(bool lit);
    // The state the panel reported: lamp and caption follow, the button is enabled.
    void showState(bool lit);

  signals:
    void clicked(int output);

  private:
    int output_;
    bool numbered_;
    Lamp* lamp_ = nullptr;
    QPushButton* button_;
};

} // namespace vxp::monitor
