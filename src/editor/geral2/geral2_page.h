#pragma once
// The "Geral 2" page: sensor wiring, siren/auxiliary current, periodic
// supervision time, and the opening and closing events the panel reports.
// The supervision group and the event lists depend on the firmware: the page
// builds them anew at every load.
#include "editor/geral2/geral2_settings.h"
#include "editor/page_kit/configuration_page.h"

#include <vector>

class QButtonGroup;
class QGroupBox;
class QListWidget;

namespace vxp::editor {

class Geral2Page final : public ConfigurationPage {
    Q_OBJECT
  public:
    Geral2Page(WorkingCopy& copy, const WorkingCopy& reference, QWidget* parent = nullptr);

    void load() override;
    void save() override;
    void loadColours() override;
    void firmwareChanged() override { load(); }

    // Each button's id is the value it stands for.
    QButtonGroup& wiringButtons() const { return *wiring_.buttons; }
    QButtonGroup& currentButtons() const { return *current_.buttons; }
    QButtonGroup& supervisionButtons() const { return *supervision_.buttons; }
    QGroupBox& currentGroup() const { return *current_.group; }
    QGroupBox& supervisionGroup() const { return *supervision_.group; }
    QListWidget& openingList() const { return *opening_; }
    QListWidget& closingList() const { return *closing_; }

  private:
    struct Choice {
        std::string_view caption;
        QGroupBox* group;
        QButtonGroup* buttons;
    };
    Choice newChoice(std::string_view caption);
    void setOptions(Choice& choice, const QStringList& texts, int firstValue);
    // Shows the stored value of the setting; none ticked (and the group
    // locked) when the model lacks it.
    void loadChoice(Choice& choice);
    void saveChoice(const Choice& choice);
    void loadSupervision();
    void loadEvents(QListWidget& list, std::vector<EventItem>& items, EventList kind);
    void saveEvents(const QListWidget& list, const std::vector<EventItem>& items);
    void colourEvents(QListWidget& list, const std::vector<EventItem>& items);

    Choice wiring_;
    Choice current_;
    Choice supervision_;
    QListWidget* opening_;
    QListWidget* closing_;
    std::vector<EventItem> openingItems_;
    std::vector<EventItem> closingItems_;
};

} // namespace vxp::editor
