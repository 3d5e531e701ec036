#pragma once
// The large panel's "Barramento" page: a list of the twelve bus devices, each
// ticked when the panel expects it.
#include "editor/page_kit/configuration_page.h"
#include "editor/page_kit/setting_page_support.h"

#include <vector>

class QCheckBox;

namespace vxp::editor {

class BusDevicesPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    BusDevicesPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;        // CarregaPaginaBarramento
    void save() override;        // SalvaPaginaBarramento
    void loadColours() override; // CarregaCoresPaginaBarramento

    // Device n of busDeviceCaptions(), 0-based.
    QCheckBox& deviceBox(int device) { return *devices_.at(static_cast<std::size_t>(device)); }

  private:
    BoundSettings bound_;
    std::vector<QCheckBox*> devices_;
};

} // namespace vxp::editor
