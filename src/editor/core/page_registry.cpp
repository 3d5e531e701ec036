/*
 * Holds the one table of editor pages and answers lookups on it: by identity, by transfer number,
 * for the tab caption, and for the list of pages a model shows a profile. Each EditorPageId has
 * exactly one entry in kPages. ajustaAbas keeps the table's order, tests each page's Applicability
 * against the model and firmware, and drops administrator-only pages for profiles without the
 * password pages' right. Single-page transfers go through transferNumber and pageByNumber. Pages
 * without a number of their own carry 0, which is the same value as kAllPages.
 */
#include "editor/core/page_registry.h"

#include "catalog/language.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"
#include "catalog/panel_conversions.h"
#include "db/access_rights.h"

#include <algorithm>

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// Model 65 shows "Geral 3" from version text "1.40" on.
bool geral3Firmware(ModelCode model, FirmwareByte firmware) {
    // The firmware is compared as version text, character by character. Every model other than
    // model 65 passes unconditionally.
    return model != models::kVx480Rf || catalog::firmwareText(firmware) >= QStringLiteral("1.40");
}
// Model 65 keeps "Cód. Eventos" only below firmware 5.00.
bool eventCodesFirmware(ModelCode model, FirmwareByte firmware) {
    // Here the firmware byte itself is compared with the threshold. Other models pass, so the
    // page's model list alone decides for them.
    return model != models::kVx480Rf || firmware < catalog::kFirmware5_00;
}

// The large panel is added to most rows with plus(), so its pages follow the same table as the
// main family's.
constexpr auto kLargePanel = models::kOrx600;

// The communicator shows its own two pages and the comments, nothing else.
// clang-format off
const EditorPage kPages[]{
    {EditorPageId::CommunicatorGeral, 0, "Geral", [] { return catalog::lookup("Geral"); },
     {ModelSet::only({models::kGprs700Mx})}},
    {EditorPageId::CommunicatorAvancado, 0, "Avançado", [] { return catalog::lookup("Avançado"); },
     {ModelSet::only({models::kGprs700Mx})}},
    {EditorPageId::Geral1, 1, "Geral 1", [] { return catalog::lookup("Geral 1"); },
     {ModelSet::mainFamilyExcept().plus({kLargePanel})}},
    {EditorPageId::Geral2, 2, "Geral 2", [] { return catalog::lookup("Geral 2"); },
     {ModelSet::mainFamilyExcept().plus({kLargePanel})}},
    {EditorPageId::Geral3, 3, "Geral 3", [] { return catalog::lookup("Geral 3"); },
     {ModelSet::only({models::kOrx340, models::kOrx345Eg, models::kOrx325E3g, models::kOrx330E3g,
                      models::kOrx315Net, models::kOrx330Net, models::kVx480Rf}).plus({kLargePanel}),
      geral3Firmware}},
    {EditorPageId::Zonas, 4, "Zonas", [] { return catalog::lookup("Zonas"); },
     {ModelSet::mainFamilyExcept().plus({kLargePanel})}},
    {EditorPageId::Senhas, 5, "Senhas", [] { return catalog::lookup("Senhas"); },
     {catalog::kClassicBusModels.plus({kLargePanel})}, true},
    {EditorPageId::Senhas4P, 6, "Senhas 4P", [] { return catalog::lookup("Senhas 4P"); },
     {catalog::kExtendedBusModels}, true},
    {EditorPageId::Comunicacao, 7, "Comunicação", [] { return catalog::lookup("Comunicação"); },
     {ModelSet::mainFamilyExcept().plus({kLargePanel})}},
    {EditorPageId::Pgm, 8, "PGM", [] { return catalog::lookup("PGM"); },
     {ModelSet::mainFamilyExcept({models::kVx480Rf}).plus({kLargePanel})}},
    {EditorPageId::Pgm19, 9, "PGM19", [] { return catalog::lookup("PGM19"); }, {ModelSet::only({models::kVx480Rf})}},
    {EditorPageId::PgmUsuario, 11, "PGM de usuário", [] { return catalog::lookup("PGM de usuário"); },
     {ModelSet::only({models::kVx480Rf, kLargePanel})}},
    {EditorPageId::BlocoPgm, 10, "Bloco PGM", [] { return catalog::lookup("Bloco PGM"); },
     {ModelSet::only({models::kVx480Rf, kLargePanel})}},
    {EditorPageId::CodEventos, 12, "Cód. Eventos", [] { return catalog::lookup("Cód. Eventos"); },
     {ModelSet::only({models::kOrx310Rf, models::kOrx320, models::kOrx330, models::kOrx340, models::kOrx350,
                      models::kOrx330E, models::kOrx345Eg, models::kOrx325E3g, models::kOrx330E3g, models::kVx480Rf}),
      eventCodesFirmware}},
    {EditorPageId::MonitoramentoIp, 13, "Monitoramento IP", [] { return catalog::lookup("Monitoramento IP"); },
     {catalog::kNetworkEditorModels.plus({kLargePanel})}},
    {EditorPageId::Ethernet, 14, "Ethernet", [] { return catalog::lookup("Ethernet"); },
     {catalog::kNetworkEditorModels.plus({kLargePanel})}},
    {EditorPageId::Gprs, 15, "GPRS", [] { return catalog::lookup("GPRS"); },
     {catalog::kGprsModels.plus({kLargePanel})}},
    {EditorPageId::AtvDtv, 16, "Atv/Dtv Programada", [] { return catalog::lookup("Atv/Dtv"); },
     {catalog::kNetworkEditorModels.plus({kLargePanel})}},
    {EditorPageId::FusoHorario, 17, "Fuso horário", [] { return catalog::lookup("Fuso horário"); },
     {catalog::kTimeZoneModels.plus({kLargePanel})}},
    {EditorPageId::Ronda, 19, "Ronda", [] { return catalog::lookup("Ronda"); }, {catalog::kLargePanelModels}},
    {EditorPageId::PgmProgramada, 20, "PGM Programada", [] { return catalog::lookup("PGM Programada"); },
     {catalog::kLargePanelModels}},
    {EditorPageId::Barramento, 21, "Barramento", [] { return catalog::lookup("Barramento"); },
     {catalog::kLargePanelModels}},
    {EditorPageId::Comentarios, 0, "Comentários", [] { return catalog::lookup("Comentários"); },
     {ModelSet::mainFamilyExcept().plus({kLargePanel, models::kGprs700Mx})}},
};
// clang-format on

} // namespace

std::span<const EditorPage> editorPages() {
    // The span views the static table, so it stays valid for the program's lifetime.
    return kPages;
}

const EditorPage& editorPage(EditorPageId id) {
    // Each EditorPageId appears once in kPages, so find_if always finds an entry and the
    // dereference never reaches end().
    return *std::find_if(std::begin(kPages), std::end(kPages),
                         [id](const EditorPage& p) { return p.id == id; });
}

QString pageTabText(EditorPageId id, catalog::ModelCode model) {
    // Two models rename the mobile network tab. Every other model and page uses the table's own
    // caption.
    if (id == EditorPageId::Gprs && model == models::kOrx330Net) return catalog::lookup("GPRS/3G/4G");
    if (id == EditorPageId::Gprs && model == kLargePanel) return catalog::lookup("GPRS/3G");
    return editorPage(id).tabText();
}

const EditorPage* pageByNumber(int number) {
    // This early return keeps number 0 from matching the communicator pages or "Comentários",
    // whose number is also 0.
    if (number == kAllPages) return nullptr;
    const auto* found = std::find_if(std::begin(kPages), std::end(kPages),
                                     [number](const EditorPage& p) { return p.number == number; });
    // Numbers absent from the table, such as 18 or 22, give nullptr.
    return found == std::end(kPages) ? nullptr : found;
}

int transferNumber(EditorPageId id) {
    const int number = editorPage(id).number;
    // A page with number 0 transfers as number 1.
    return number == kAllPages ? 1 : number;
}

std::vector<EditorPageId> ajustaAbas(ModelCode model, FirmwareByte firmware, db::Profile profile) {
    // The right is looked up once per call and applies to every page marked administratorsOnly.
    const bool seesPasswords = db::possuiAutorizacao(db::ProgramFunction::PasswordPages, profile);
    // Pages are pushed in kPages order, so the result is in pager order, with "Comentários" last
    // whenever it is shown.
    std::vector<EditorPageId> shown;
    for (const EditorPage& page : kPages)
        if (page.shownFor.appliesTo(model, firmware) && (seesPasswords || !page.administratorsOnly))
            shown.push_back(page.id);
    return shown;
}

} // namespace vxp::editor
