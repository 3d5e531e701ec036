#pragma once
// The texts a fresh "Mensagens" page shows in each row before any names are
// loaded: the row's number and its default name. The words pass through the
// language file once, when the object is made, so that filling the large
// panel's thousands of rows costs no look-up per row.
#include "names/names_places.h"

#include <QString>

#include <array>

namespace vxp::names {

// The source texts of a list's group and of its number column on the page;
// the panel name's single row has no number column.
struct NameListCaptions {
    const char* title;
    const char* numberHeader;
};
const NameListCaptions& nameListCaptions(NameList list);

class RowTexts {
  public:
    explicit RowTexts(catalog::ModelCode model);

    // "01", "02", ... by entry; users count from "00" (the master); the panel
    // name's row reads "Nome".
    QString number(NameList list, int index) const;
    // "Zona 01", "Usuário Master", "Teclado 01", "Pânico SF 01", ...; the
    // panel name's row holds the model's own name.
    QString defaultText(NameList list, int index) const;

  private:
    QString busDeviceText(int index) const;

    QString name_;
    QString panelName_;
    QString zone_;
    QString user_;
    QString master_;
    std::array<QString, 3> busKinds_; // in groups of four: keypads, receivers, output modules
    QString zoneExpander_;
    QString panic_;
    QString fire_;
};

} // namespace vxp::names
