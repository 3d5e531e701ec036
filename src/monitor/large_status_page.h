#pragma once
// The large panel's first page, "Zonas/Problemas/Calendário": "GridZonas"
// over the group "Modo de exibição" (with "Limpar disparos") and "Anulação de
// zonas", beside the groups "Problemas", "Ajuste de Horário / Data" (the
// panel's clock over the sub-group "Novo horário e data"), "Alimentação" and
// "Firmware".
#include <QString>

#include <memory>

class QPushButton;
class QWidget;

namespace vxp::monitor {

class PanelStatusBox;

// A group caption of the large panel's frame: one blank on each side.
QString framedCaption(const QString& caption);

// What the first page of a panel frame holds besides the panel's readings.
struct StatusPageParts {
    QWidget& zoneGrid;
    QWidget& zoneModes;
    QWidget& troubleGrid;
    QWidget& clockSet;
    QPushButton& bypass;
    QPushButton& clearAlarms;
};

// Lays the parts out on `page` in their groups; the panel's readings become
// rows of the groups' forms.
std::unique_ptr<PanelStatusBox> arrangeLargeStatusPage(QWidget& page, const StatusPageParts& parts);

} // namespace vxp::monitor
