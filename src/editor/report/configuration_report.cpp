#include "editor/report/configuration_report.h"

#include "catalog/language.h"
#include "editor/report/large_panel_entries.h"
#include "editor/report/page_entries.h"
#include "link/transfer_plan.h"

namespace vxp::editor {

std::optional<QString> imageRefusal(catalog::ModelCode model, qsizetype imageSize) {
    if (!catalog::isKnownModel(model)) return QStringLiteral("unknown model %1").arg(model);
    if (!catalog::isMainFamily(model) && !catalog::isCommunicator(model) && !catalog::isLargePanel(model))
        return QStringLiteral("model %1 has no configuration report").arg(model);
    const int expected = reportImageSize(model);
    if (imageSize != expected)
        return QStringLiteral("a model %1 image has %2 bytes, this one %3")
            .arg(model)
            .arg(expected)
            .arg(imageSize);
    return std::nullopt;
}

int reportImageSize(catalog::ModelCode model) {
    return link::configurationImageSize(model);
}

std::vector<ReportEntry> settingEntries(QByteArrayView image, catalog::ModelCode model,
                                        catalog::FirmwareByte firmware) {
    WorkingCopy copy(model, firmware);
    copy.extractFrom(image);
    // Room for an entry per byte of the image, more than the settings of
    // every model take: the large panel's list then never moves while it
    // grows, and room never written takes no memory.
    std::vector<ReportEntry> entries;
    entries.reserve(static_cast<std::size_t>(image.size()));
    const bool users = catalog::isLargePanel(model);
    const UsersSettings shownUsers = users ? loadUsersSettings(copy) : UsersSettings();
    for (EditorPageId page : ajustaAbas(model, firmware, db::Profile::Administrador))
        appendPageEntries(page, copy, shownUsers, entries);
    // A place the model does not keep reads zero whatever the image holds: it
    // is no part of the setting, and a setting with no place left shows
    // nothing of the image.
    const RetainedMap held(model, firmware);
    for (ReportEntry& entry : entries)
        entry.places.removeIf([&](const PanelBits& place) {
            return !held.isHeld(place.address) && !(users && inUserList(place.address));
        });
    std::erase_if(entries, [](const ReportEntry& entry) { return entry.places.empty(); });
    // The user list is rebuilt from the passwords: read from the image, not
    // from the copy, which keeps the passwords alone.
    if (users) entries.push_back(userListEntry(pageTabText(EditorPageId::Senhas, model), image));
    return entries;
}

std::vector<ReportEntry> configurationReport(QByteArrayView image, catalog::ModelCode model,
                                             catalog::FirmwareByte firmware) {
    std::vector<ReportEntry> entries = settingEntries(image, model, firmware);
    const std::vector<std::uint8_t> shown = shownBits(entries, static_cast<int>(image.size()));
    const AddressEntries byteEntry;
    for (int address = 0; address < image.size(); ++address) {
        const auto value = static_cast<std::uint8_t>(image[address]);
        if ((value & ~shown[static_cast<std::size_t>(address)]) != 0)
            entries.push_back(byteEntry(address, value));
    }
    return entries;
}

AddressEntries::AddressEntries()
    : page_(catalog::lookup("Outros")), setting_(catalog::lookup("Endereço %1")) {}

ReportEntry AddressEntries::operator()(int address, std::uint8_t value) const {
    return {page_, setting_.arg(address), std::nullopt, QString::number(value), {{address, 0xFF}}};
}

std::vector<std::uint8_t> shownBits(const std::vector<ReportEntry>& entries, int imageSize) {
    std::vector<std::uint8_t> shown(static_cast<std::size_t>(imageSize), 0);
    for (const ReportEntry& entry : entries)
        for (const PanelBits& place : entry.places)
            if (place.address >= 0 && place.address < imageSize)
                shown[static_cast<std::size_t>(place.address)] |= place.mask;
    return shown;
}

} // namespace vxp::editor
