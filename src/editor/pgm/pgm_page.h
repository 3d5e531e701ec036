#pragma once
// The "PGM" page of every model but 65 and 81: outputs 1 and 2, each with
// one radio button per event and per mode.
#include "editor/page_kit/configuration_page.h"
#include "editor/pgm/pgm_settings.h"

#include <array>

class QButtonGroup;
class QRadioButton;

namespace vxp::editor {

class PgmPage final : public ConfigurationPage {
    Q_OBJECT
  public:
    PgmPage(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override;

    QRadioButton& eventButton(int output, int event);
    QRadioButton& modeButton(int output, int mode);

  private:
    struct OutputButtons {
        QButtonGroup* events;
        QButtonGroup* modes;
    };
    QWidget* newOutputGroup(const QString& title, OutputButtons& buttons);

    std::array<OutputButtons, kPgmPageOutputs> outputs_{};
};

} // namespace vxp::editor
