/*
 * Fills the read-only rows of the panel's readings. The constructor adds the time, date, weekday,
 * supply, battery, model and version rows to the three forms it is given, in that order, and keeps
 * the clock form so that the weekday row can be hidden later. showStatus rewrites every row but
 * the version from one status reply, while showFirmware sets the version alone, so clear is the
 * only call that blanks it.
 */
#include "monitor/panel_status_box.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"
#include "monitor/read_only_field.h"
#include "online/status_texts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>

namespace vxp::monitor {

PanelStatusBox::PanelStatusBox(QFormLayout& clock, QFormLayout& power, QFormLayout& firmware)
    : clockForm_(clock),
      time_(addReadOnlyField(clock, catalog::programText("Horário do painel"), "edtHorarioPainel")),
      date_(addReadOnlyField(clock, catalog::programText("Data do painel"), "edtDataPainel")),
      weekday_(addReadOnlyField(clock, catalog::programText("Dia da semana"), "edtDiaSemana")),
      supply_(addReadOnlyField(power, catalog::programText("Tensão da Fonte"), "edtTensaoFonte")),
      battery_(addReadOnlyField(power, catalog::programText("Tensão da Bateria"), "edtTensaoBateria")),
      model_(addReadOnlyField(firmware, catalog::programText("Modelo"), "edtModelo")),
      version_(addReadOnlyField(firmware, catalog::programText("Versão"), "edtVersao")) {}

// setRowVisible hides the caption together with the field, so no empty row is left; this is why
// the box keeps a reference to the clock form.
void PanelStatusBox::setWeekdayShown(bool shown) {
    clockForm_.setRowVisible(weekday_, shown);
}

void PanelStatusBox::clear() {
    for (QLineEdit* edit : {time_, date_, weekday_, supply_, battery_, model_, version_})
        edit->clear();
}

void PanelStatusBox::showStatus(online::FrameKind frame, const online::GeneralStatus& status) {
    // What the reply did not carry is left blank, never a value of an earlier reply.
    time_->setText(status.panelTime ? online::panelTimeText(*status.panelTime) : QString());
    date_->setText(status.panelDate ? online::panelDateText(*status.panelDate) : QString());
    // The weekday comes from the calendar date. If calendarDate cannot turn the panel date into a
    // date, the weekday stays blank while the date text is still shown.
    const auto day = status.panelDate ? online::calendarDate(*status.panelDate) : std::nullopt;
    // QLocale() is the default locale, so "dddd" gives the full weekday name in that locale's
    // language.
    weekday_->setText(day ? QLocale().toString(*day, QStringLiteral("dddd")) : QString());
    // Each voltage needs the model as well as the raw reading, because the scale depends on the
    // frame and the model. A reply without a model leaves both voltages blank.
    const auto voltsOf = [&](const std::optional<std::uint16_t>& raw) {
        return status.model && raw ? online::voltsText(online::volts(frame, *status.model, *raw)) : QString();
    };
    supply_->setText(voltsOf(status.supplyRaw));
    battery_->setText(voltsOf(status.batteryRaw));
    model_->setText(status.model ? online::modelText(frame, *status.model) : QString());
}

void PanelStatusBox::showFirmware(catalog::FirmwareByte firmware) {
    version_->setText(catalog::firmwareText(firmware));
}

} // namespace vxp::monitor
