#pragma once
// A configuration image in words: every setting of every page the editor
// shows for the model and firmware, in pager order, then each byte that no
// page shows and that is not zero (page "Outros", setting "Endereço N").
#include "editor/report/report_entry.h"

#include "catalog/model_catalog.h"

#include <QByteArrayView>

#include <optional>
#include <vector>

namespace vxp::editor {

// Why the image cannot be rendered for the model (unknown model, a model the
// editor does not edit, an image of another size); nothing when it can.
std::optional<QString> imageRefusal(catalog::ModelCode model, qsizetype imageSize);
int reportImageSize(catalog::ModelCode model);

// The settings the pages show, without the bytes left over. The image must
// pass imageRefusal().
std::vector<ReportEntry> settingEntries(QByteArrayView image, catalog::ModelCode model,
                                        catalog::FirmwareByte firmware);
// The whole report: the settings, then every non-zero byte no setting shows.
std::vector<ReportEntry> configurationReport(QByteArrayView image, catalog::ModelCode model,
                                             catalog::FirmwareByte firmware);

// The entries of bytes (or of their bits) that no page shows, the captions
// looked up once for all of them.
class AddressEntries {
  public:
    AddressEntries();
    ReportEntry operator()(int address, std::uint8_t value) const;

  private:
    QString page_;
    QString setting_;
};
// The bits of every byte that the entries show.
std::vector<std::uint8_t> shownBits(const std::vector<ReportEntry>& entries, int imageSize);

} // namespace vxp::editor
