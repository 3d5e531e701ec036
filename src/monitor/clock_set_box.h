#pragma once
// Setting the panel clock: "Horário" and "Data" pickers that follow the
// computer's clock while "Ajustar pelo calendário do computador" is checked,
// the chosen date's "Dia da semana", and "Enviar".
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

    // In the order of the form, which the focus follows.
    QCheckBox* followComputer_;
    QTimeEdit* time_;
    QDateEdit* date_;
    QLabel* weekday_;
    QPushButton* send_;
};

} // namespace vxp::monitor
