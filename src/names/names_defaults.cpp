/*
 * Supplies the page caption of each names list, and RowTexts, which holds the translated words of
 * the row texts. The constructor looks each word up once; number and defaultText then build each
 * row's strings from its index alone.
 */
#include "names/names_defaults.h"

#include "catalog/language.h"

namespace vxp::names {
namespace {

// Each bus device kind takes this many consecutive indices.
constexpr int kBusKindSize = 4;

// In the order of kNameLists.
constexpr std::array<NameListCaptions, kNameLists.size()> kListCaptions{{
    {catalog::programText(" Nome da central de alarme "), nullptr},
    {catalog::programText(" Nomes das Zonas "), catalog::programText("Zona")},
    {catalog::programText(" Nomes dos Usuários "), catalog::programText("Usuário")},
    {catalog::programText(" Nomes dos dispositivos de barramento "), catalog::programText("Perif.")},
    {catalog::programText(" Mensagens de Pânico Sem Fio "), catalog::programText("Cód.")},
    {catalog::programText(" Mensagens de Incêndio Sem Fio "), catalog::programText("Cód.")},
}};

QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

QString numbered(const QString& word, int number) {
    return word + u' ' + twoDigits(number);
}

} // namespace

// Relies on a NameList's value being its position in kListCaptions.
const NameListCaptions& nameListCaptions(NameList list) {
    return kListCaptions[static_cast<std::size_t>(list)];
}

// The model's own panel name is computed once here, together with the words.
RowTexts::RowTexts(catalog::ModelCode model)
    : name_(catalog::lookup("Nome")), panelName_(defaultPanelName(model)), zone_(catalog::lookup("Zona")),
      user_(catalog::lookup("Usuário")),
      master_(catalog::lookup("Master")), busKinds_{catalog::lookup("Teclado"), catalog::lookup("Receptor"),
                                                    catalog::lookup("PGM")},
      zoneExpander_(catalog::lookup("Zonas")), panic_(catalog::lookup("Pânico SF")),
      fire_(catalog::lookup("Incêndio SF")) {}

// Examples: zone index 0 gives "01" and user index 0 gives "00". The width is a minimum, so zone
// index 99 gives "100".
QString RowTexts::number(NameList list, int index) const {
    switch (list) {
    case NameList::PanelName:
        return name_;
    case NameList::Users:
        return twoDigits(index);
    default:
        return twoDigits(index + 1);
    }
}

QString RowTexts::defaultText(NameList list, int index) const {
    switch (list) {
    case NameList::PanelName:
        return panelName_;
    case NameList::Zones:
        return numbered(zone_, index + 1);
    case NameList::Users:
        // The user number matches the number column: index 5 gives "Usuário 05".
        return index == 0 ? user_ + u' ' + master_ : numbered(user_, index);
    case NameList::BusDevices:
        return busDeviceText(index);
    case NameList::Panic:
        return numbered(panic_, index + 1);
    case NameList::Fire:
        return numbered(fire_, index + 1);
    }
    // Reached only for a value outside the six listed cases.
    return {};
}

// Zone expanders follow the three kinds of four and run to the list's end.
QString RowTexts::busDeviceText(int index) const {
    // Examples: index 9 is kind 2, giving "PGM 02"; index 13 lies past the three kinds, giving the
    // zone expander's "Zonas 02" (13 - 12 + 1).
    const int kind = index / kBusKindSize;
    if (kind < static_cast<int>(busKinds_.size()))
        return numbered(busKinds_[static_cast<std::size_t>(kind)], index % kBusKindSize + 1);
    return numbered(zoneExpander_, index - static_cast<int>(busKinds_.size()) * kBusKindSize + 1);
}

} // namespace vxp::names
