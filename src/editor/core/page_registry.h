#pragma once
// Every page of the configuration editor, in the order the pager shows them:
// its identity, the number single-page transfers use, its caption, the models
// (and firmware) that show it, and whether only administrators see it. The
// large panel shows the main family's pages it shares and three of its own
// ("Ronda", "PGM Programada", "Barramento"). The pager, the partial-transfer
// menu and the tests all read this one table.
#include "db/profile.h"
#include "editor/core/applicability.h"

#include <QString>

#include <span>
#include <string_view>
#include <vector>

namespace vxp::editor {

enum class EditorPageId {
    Geral1,
    Geral2,
    Geral3,
    Zonas,
    Senhas,
    Senhas4P,
    Comunicacao,
    Pgm,
    Pgm19,
    PgmUsuario,
    BlocoPgm,
    CodEventos,
    MonitoramentoIp,
    Ethernet,
    Gprs,
    AtvDtv,
    FusoHorario,
    Ronda,
    PgmProgramada,
    Barramento,
    CommunicatorGeral,
    CommunicatorAvancado,
    Comentarios,
};

// The number of "all pages" in CarregaPaginas and in the transfer menu.
inline constexpr int kAllPages = 0;

struct EditorPage {
    EditorPageId id;
    int number;               // single-page transfers; 0 for pages without a number of their own
    std::string_view caption; // untranslated
    QString (*tabText)();     // the translated tab caption
    Applicability shownFor;
    bool administratorsOnly = false; // shown only to the profiles with the password pages' right
};

// Every page, in pager order ("Comentários" last).
std::span<const EditorPage> editorPages();
const EditorPage& editorPage(EditorPageId id);
// The translated tab caption for the model: model 52 names its mobile
// network page after the networks its modem reaches.
QString pageTabText(EditorPageId id, catalog::ModelCode model);
// The page of a transfer number 1..21; nullptr for any other number.
const EditorPage* pageByNumber(int number);
// The number a single-page transfer started on the page uses: its own, or 1
// for the communicator pages and "Comentários".
int transferNumber(EditorPageId id);

// AjustaAbas: the pages the model shows to the profile, in pager order.
std::vector<EditorPageId> ajustaAbas(catalog::ModelCode model, catalog::FirmwareByte firmware,
                                     db::Profile profile);

} // namespace vxp::editor
