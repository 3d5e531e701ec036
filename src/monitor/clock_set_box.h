#pragma once
// Setting the panel clock: "Data" and "Horário" pickers that follow the
// computer's clock while "Ajustar pelo calendário do computador" is checked,
// and "Enviar".
#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace vxp::monitor {

class ClockSetBox final : public QWidget {
    Q_OBJECT
  public:
    explicit ClockSetBox(QWidget* parent = nullptr);

    // The weekday of the chosen date beside it (Novo).
    void setWeekdayShown(bool shown);

    // The pickers take the computer's date and time.
    void setTo(const QDateTime& now);
    // The one-second step: the pickers follow the computer while checked.
    void follow(const QDateTime& now);
    QDateTime chosen() const;
    QPushButton& sendButton() { return *send_; }

  signals:
    void sendClicked();

  private:
    void showWeekday();

    QDateEdit* date_;
    QTimeEdit* time_;
    QLabel* weekday_;
    QCheckBox* followComputer_;
    QPushButton* send_;
};

} // namespace vxp::monitor
