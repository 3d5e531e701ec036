/*
 * Lays out the large panel's first page in two columns. The left column holds the zone grid, the
 * display-mode group and the bypass button, and takes the spare width. The right column stacks
 * captioned groups for troubles, clock, power and firmware. The panel's readings go to a
 * PanelStatusBox built over the clock, power and firmware forms, and the caller owns it through
 * the returned pointer.
 */
#include "monitor/large_status_page.h"

#include "catalog/language.h"
#include "monitor/panel_status_box.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vxp::monitor {

namespace {

// Every group is parented to the page and given the large panel's framed caption.
QGroupBox* group(const char* caption, QWidget& page) {
    return new QGroupBox(framedCaption(catalog::lookup(caption)), &page);
}

} // namespace

QString framedCaption(const QString& caption) {
    // For example, "Firmware" becomes " Firmware ".
    return u' ' + caption + u' ';
}

std::unique_ptr<PanelStatusBox> arrangeLargeStatusPage(QWidget& page, const StatusPageParts& parts) {
    QGroupBox* modes = group(catalog::programText("Modo de exibição"), page);
    auto* modesLayout = new QVBoxLayout(modes);
    modesLayout->addWidget(&parts.zoneModes);
    modesLayout->addWidget(&parts.clearAlarms);
    auto* zones = new QVBoxLayout;
    // Stretch 1 lets the zone grid take the column's spare height above the modes group and the
    // bypass button.
    zones->addWidget(&parts.zoneGrid, 1);
    zones->addWidget(modes);
    zones->addWidget(&parts.bypass);

    QGroupBox* troubles = group(catalog::programText("Problemas"), page);
    (new QVBoxLayout(troubles))->addWidget(&parts.troubleGrid);
    QGroupBox* clock = group(catalog::programText("Ajuste de Horário / Data"), page);
    auto* clockForm = new QFormLayout(clock);
    QGroupBox* power = group(catalog::programText("Alimentação"), page);
    auto* powerForm = new QFormLayout(power);
    QGroupBox* firmware = group(catalog::programText("Firmware"), page);
    auto* firmwareForm = new QFormLayout(firmware);
    // The readings box is handed the clock form before the "Novo horário e data" sub-group is
    // appended to it, so any rows the box adds come first.
    auto readings = std::make_unique<PanelStatusBox>(*clockForm, *powerForm, *firmwareForm);
    QGroupBox* newClock = group(catalog::programText("Novo horário e data"), page);
    (new QVBoxLayout(newClock))->addWidget(&parts.clockSet);
    clockForm->addRow(newClock);

    auto* groups = new QVBoxLayout;
    for (QGroupBox* box : {troubles, clock, power, firmware})
        groups->addWidget(box);
    // The trailing stretch keeps the groups at the top of their column.
    groups->addStretch();
    auto* columns = new QHBoxLayout(&page);
    // Stretch 1 gives the zones column all spare width; the groups column keeps its natural width.
    columns->addLayout(zones, 1);
    columns->addLayout(groups);
    return readings;
}

} // namespace vxp::monitor
