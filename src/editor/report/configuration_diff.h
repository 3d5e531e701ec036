#pragma once
// What differs between two configuration images of one model and firmware:
// each setting whose shown value differs, with the old and the new value,
// then every differing byte that no differing setting occupies, by address.
// Every differing byte belongs to at least one difference. A row that one
// image has and the other not (the large panel's users come and go) differs
// from an empty value.
#include "editor/report/configuration_report.h"

namespace vxp::editor {

struct Difference {
    ReportEntry before; // the setting, its old value
    QString after;      // its new value
};

// Both images must pass imageRefusal() for the model.
std::vector<Difference> configurationDifferences(QByteArrayView before, QByteArrayView after,
                                                 catalog::ModelCode model, catalog::FirmwareByte firmware);
// The same, with the settings of the first image already read (settingEntries
// of before): one image compared with many reads the first one once.
std::vector<Difference> configurationDifferences(std::vector<ReportEntry> beforeSettings,
                                                 QByteArrayView before, QByteArrayView after,
                                                 catalog::ModelCode model, catalog::FirmwareByte firmware);

} // namespace vxp::editor
