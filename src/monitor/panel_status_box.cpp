#include "monitor/panel_status_box.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"
#include "monitor/read_only_field.h"
#include "online/status_texts.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>

namespace vxp::monitor {

PanelStatusBox::PanelStatusBox(QWidget* parent) : QWidget(parent) {
    auto* form = new QFormLayout(this);
    const auto field = [form](const char* caption, const char* name) { return addReadOnlyField(*form, caption, name); };
    time_ = field(catalog::programText("Horário do painel"), "edtHorarioPainel");
    date_ = field(catalog::programText("Data do painel"), "edtDataPainel");
    weekday_ = field(catalog::programText("Dia da semana"), "edtDiaSemana");
    supply_ = field(catalog::programText("Tensão da Fonte"), "edtTensaoFonte");
    battery_ = field(catalog::programText("Tensão da Bateria"), "edtTensaoBateria");
    model_ = field(catalog::programText("Modelo"), "edtModelo");
    version_ = field(catalog::programText("Versão"), "edtVersao");
}

void PanelStatusBox::setWeekdayShown(bool shown) {
    static_cast<QFormLayout*>(layout())->setRowVisible(weekday_, shown);
}

void PanelStatusBox::clear() {
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        edit->clear();
}

void PanelStatusBox::showStatus(online::FrameKind frame, const online::GeneralStatus& status) {
    if (status.panelTime) time_->setText(status.panelTime->toString(QStringLiteral("HH:mm")));
    if (status.panelDate) {
        date_->setText(status.panelDate->toString(QStringLiteral("dd/MM/yyyy")));
        weekday_->setText(QLocale().toString(*status.panelDate, QStringLiteral("dddd")));
    }
    if (status.model) {
        const catalog::ModelCode model = *status.model;
        if (status.supplyRaw) supply_->setText(online::voltsText(online::volts(frame, model, *status.supplyRaw)));
        if (status.batteryRaw) battery_->setText(online::voltsText(online::volts(frame, model, *status.batteryRaw)));
        model_->setText(online::modelText(frame, model));
    }
}

void PanelStatusBox::showFirmware(catalog::FirmwareByte firmware) {
    version_->setText(catalog::firmwareText(firmware));
}

} // namespace vxp::monitor
