/*
 * Shows date and time pickers that take the computer's clock through follow() while the checkbox
 * is checked and are disabled meanwhile, plus a weekday row that starts hidden. Send disables
 * itself and emits sendClicked; re-enabling it is left to the caller through sendButton().
 * chosen() joins the two pickers' values.
 */
#include "monitor/clock_set_box.h"

#include "catalog/language.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>

namespace vxp::monitor {

ClockSetBox::ClockSetBox(QWidget* parent)
    : QWidget(parent),
      followComputer_(new QCheckBox(catalog::lookup("Ajustar pelo calendário do computador"), this)),
      time_(new QTimeEdit(this)), date_(new QDateEdit(this)), weekday_(new QLabel(this)),
      send_(new QPushButton(catalog::lookup("Enviar"), this)) {
    date_->setObjectName(QStringLiteral("dateNova"));
    time_->setObjectName(QStringLiteral("timeNova"));
    weekday_->setObjectName(QStringLiteral("weekdayNova"));
    followComputer_->setObjectName(QStringLiteral("chkCalendarioComputador"));
    send_->setObjectName(QStringLiteral("BtnEnviarCalendario"));
    // Two BCD digits carry the year: the panel clock runs from 2000 to 2099.
    date_->setDateRange(QDate(2000, 1, 1), QDate(2099, 12, 31));
    date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    time_->setDisplayFormat(QStringLiteral("HH:mm:ss"));

    auto* layout = new QFormLayout(this);
    layout->addRow(followComputer_);
    layout->addRow(catalog::lookup("Horário"), time_);
    layout->addRow(catalog::lookup("Data"), date_);
    layout->addRow(catalog::lookup("Dia da semana"), weekday_);
    layout->addRow(send_);
    // Hidden until setWeekdayShown(true).
    layout->setRowVisible(weekday_, false);

    // While following, the pickers are locked, since each follow step overwrites them.
    connect(followComputer_, &QCheckBox::toggled, this, [this](bool on) {
        date_->setEnabled(!on);
        time_->setEnabled(!on);
    });
    connect(date_, &QDateEdit::dateChanged, this, &ClockSetBox::showWeekday);
    connect(send_, &QPushButton::clicked, this, [this] {
        send_->setEnabled(false);
        emit sendClicked();
    });
    // Checked after the connect, so toggled fires and the pickers start disabled.
    followComputer_->setChecked(true);
}

void ClockSetBox::setTo(const QDateTime& now) {
    date_->setDate(now.date());
    time_->setTime(now.time());
    // dateChanged fires only when the date differs, so the label is refreshed here as well.
    showWeekday();
}

void ClockSetBox::follow(const QDateTime& now) {
    if (followComputer_->isChecked()) setTo(now);
}

void ClockSetBox::setWeekdayShown(bool shown) {
    // layout() is the QFormLayout made in the constructor, so the cast holds.
    static_cast<QFormLayout*>(layout())->setRowVisible(weekday_, shown);
}

QDateTime ClockSetBox::chosen() const {
    return {date_->date(), time_->time()};
}

void ClockSetBox::showWeekday() {
    // Full weekday name in the default locale.
    weekday_->setText(QLocale().toString(date_->date(), QStringLiteral("dddd")));
}

} // namespace vxp::monitor
