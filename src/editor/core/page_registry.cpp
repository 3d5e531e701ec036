#include "editor/core/page_registry.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"

#include <algorithm>

namespace vxp::editor {
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

constexpr ModelCode kModel65 = 65;
constexpr FirmwareByte kFirmware500 = 0x50;

// Model 65 shows "Geral 3" from version text "1.40" on.
bool geral3Firmware(ModelCode model, FirmwareByte firmware) {
    return model != kModel65 || catalog::firmwareText(firmware) >= QStringLiteral("1.40");
}
// Model 65 keeps "Cód. Eventos" only below firmware 5.00.
bool eventCodesFirmware(ModelCode model, FirmwareByte firmware) {
    return model != kModel65 || firmware < kFirmware500;
}
const ModelSet kNetwork = ModelSet::only({30, 46, 49, 50, 97, 52, 65});

const EditorPage kPages[]{
    {EditorPageId::CommunicatorGeral, 0, "Geral", [] { return catalog::lookup("Geral"); },
     {ModelSet::only({81})}},
    {EditorPageId::CommunicatorAvancado, 0, "Avançado", [] { return catalog::lookup("Avançado"); },
     {ModelSet::only({81})}},
    {EditorPageId::Geral1, 1, "Geral 1", [] { return catalog::lookup("Geral 1"); }, {ModelSet::mainFamilyExcept()}},
    {EditorPageId::Geral2, 2, "Geral 2", [] { return catalog::lookup("Geral 2"); }, {ModelSet::mainFamilyExcept()}},
    {EditorPageId::Geral3, 3, "Geral 3", [] { return catalog::lookup("Geral 3"); },
     {ModelSet::only({32, 46, 49, 50, 97, 52, 65}), geral3Firmware}},
    {EditorPageId::Zonas, 4, "Zonas", [] { return catalog::lookup("Zonas"); }, {ModelSet::mainFamilyExcept()}},
    {EditorPageId::Senhas, 5, "Senhas", [] { return catalog::lookup("Senhas"); },
     {ModelSet::mainFamilyExcept({52, 65})}, true},
    {EditorPageId::Senhas4P, 6, "Senhas 4P", [] { return catalog::lookup("Senhas 4P"); },
     {ModelSet::only({52, 65})}, true},
    {EditorPageId::Comunicacao, 7, "Comunicação", [] { return catalog::lookup("Comunicação"); },
     {ModelSet::mainFamilyExcept()}},
    {EditorPageId::Pgm, 8, "PGM", [] { return catalog::lookup("PGM"); }, {ModelSet::mainFamilyExcept({65})}},
    {EditorPageId::Pgm19, 9, "PGM19", [] { return catalog::lookup("PGM19"); }, {ModelSet::only({65})}},
    {EditorPageId::PgmUsuario, 11, "PGM de usuário", [] { return catalog::lookup("PGM de usuário"); },
     {ModelSet::only({65})}},
    {EditorPageId::BlocoPgm, 10, "Bloco PGM", [] { return catalog::lookup("Bloco PGM"); }, {ModelSet::only({65})}},
    {EditorPageId::CodEventos, 12, "Cód. Eventos", [] { return catalog::lookup("Cód. Eventos"); },
     {ModelSet::only({8, 16, 24, 32, 48, 30, 46, 49, 50, 65}), eventCodesFirmware}},
    {EditorPageId::MonitoramentoIp, 13, "Monitoramento IP", [] { return catalog::lookup("Monitoramento IP"); },
     {kNetwork}},
    {EditorPageId::Ethernet, 14, "Ethernet", [] { return catalog::lookup("Ethernet"); }, {kNetwork}},
    {EditorPageId::Gprs, 15, "GPRS", [] { return catalog::lookup("GPRS"); },
     {ModelSet::only({30, 46, 49, 50, 52, 65})}},
    {EditorPageId::AtvDtv, 16, "Atv/Dtv Programada", [] { return catalog::lookup("Atv/Dtv"); }, {kNetwork}},
    {EditorPageId::FusoHorario, 17, "Fuso horário", [] { return catalog::lookup("Fuso horário"); },
     {ModelSet::only({30, 50, 97, 52, 65})}},
    {EditorPageId::Comentarios, 0, "Comentários", [] { return catalog::lookup("Comentários"); },
     {ModelSet::mainFamilyExcept()}},
};

// The communicator has its own two pages and the comments, nothing else.
bool shows(const EditorPage& page, ModelCode model, FirmwareByte firmware) {
    if (page.id == EditorPageId::Comentarios)
        return catalog::isMainFamily(model) || catalog::isCommunicator(model);
    return page.shownFor.appliesTo(model, firmware);
}

} // namespace

std::span<const EditorPage> editorPages() { return kPages; }

const EditorPage& editorPage(EditorPageId id) {
    return *std::find_if(std::begin(kPages), std::end(kPages), [id](const EditorPage& p) { return p.id == id; });
}

QString pageTabText(EditorPageId id, catalog::ModelCode model) {
    if (id == EditorPageId::Gprs && model == 52) return catalog::lookup("GPRS/3G/4G");
    return editorPage(id).tabText();
}

const EditorPage* pageByNumber(int number) {
    if (number == kAllPages) return nullptr;
    const auto* found =
        std::find_if(std::begin(kPages), std::end(kPages), [number](const EditorPage& p) { return p.number == number; });
    return found == std::end(kPages) ? nullptr : found;
}

int transferNumber(EditorPageId id) {
    const int number = editorPage(id).number;
    return number == kAllPages ? 1 : number;
}

std::vector<EditorPageId> ajustaAbas(ModelCode model, FirmwareByte firmware, int profile) {
    std::vector<EditorPageId> shown;
    for (const EditorPage& page : kPages)
        if (shows(page, model, firmware) && !(page.administratorsOnly && profile >= kFirstNonAdministratorProfile))
            shown.push_back(page.id);
    return shown;
}

} // namespace vxp::editor
