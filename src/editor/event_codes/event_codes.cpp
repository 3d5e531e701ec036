/*
 * Maps event codes 1 to 188 to their byte in the working copy, gives each shown code a grid title
 * and converts between the stored byte and the two-digit hexadecimal cell text. Titles come from a
 * table of event groups that is walked in order; the conversion functions share one pattern, so
 * the cell check and the parser accept the same text.
 */
#include "editor/event_codes/event_codes.h"

#include "catalog/language.h"
#include "catalog/panel_conversions.h"

#include <QRegularExpression>

namespace vxp::editor {
namespace {

// Address of code 1; with eventCodeAddress, code 188 lands at 6075.
constexpr int kFirstEventCode = 5888;

// Consecutive rows of one event: a group of several rows numbers them
// " 01", " 02", ...; a single row shows the name alone.
struct EventGroup {
    int rows;
    // A captureless lambda, so it converts to this pointer; the title is translated each time it
    // is built.
    QString (*name)();
};

// The rows add up to 187, matching kShownEventCodes, and their order fixes which code each title
// belongs to.
const EventGroup kEventGroups[] = {
    {32, [] { return catalog::lookup("Ativação pelo usuário"); }},
    {32, [] { return catalog::lookup("Desativação pelo usuário"); }},
    {18, [] { return catalog::lookup("Restauração zona"); }},
    {18, [] { return catalog::lookup("Disparo zona"); }},
    {8, [] { return catalog::lookup("Fechamento tamper/curto zona"); }},
    {8, [] { return catalog::lookup("Abertura tamper/curto zona"); }},
    {4, [] { return catalog::lookup("Fechamento problema ou tamper teclado"); }},
    {4, [] { return catalog::lookup("Fechamento problema receptor"); }},
    {1, [] { return catalog::lookup("Fechamento problema cerca-elétrica"); }},
    {4, [] { return catalog::lookup("Abertura problema ou tamper teclado"); }},
    {4, [] { return catalog::lookup("Abertura problema receptor"); }},
    {1, [] { return catalog::lookup("Abertura problema cerca-elétrica"); }},
    {18, [] { return catalog::lookup("Bypass zona"); }},
    {1, [] { return catalog::lookup("Alimentação AC recuperada"); }},
    {1, [] { return catalog::lookup("Bateria baixa ou em curto cessada"); }},
    {1, [] { return catalog::lookup("Bateria ausente  ou invertida cessada"); }},
    {1, [] { return catalog::lookup("Sobrecorrente na saida auxiliar cessada"); }},
    {1, [] { return catalog::lookup("Problema na sirene cessado"); }},
    {1, [] { return catalog::lookup("Linha telefônica recuperada"); }},
    {1, [] { return catalog::lookup("Bateria baixa de sensores sem fio cessado"); }},
    {1, [] { return catalog::lookup("Desativação remota"); }},
    {1, [] { return catalog::lookup("Perda de alimentação AC"); }},
    {1, [] { return catalog::lookup("Bateria baixa ou em curto"); }},
    {1, [] { return catalog::lookup("Bateria ausente  ou invertida"); }},
    {1, [] { return catalog::lookup("Sobrecorrente na saida auxiliar"); }},
    {1, [] { return catalog::lookup("Problema na sirene"); }},
    {1, [] { return catalog::lookup("Falha na linha telefônica"); }},
    {1, [] { return catalog::lookup("Bateria baixa de sensores sem fio"); }},
    {1, [] { return catalog::lookup("Ativação remota"); }},
    {1, [] { return catalog::lookup("Auto-ativação"); }},
    {1, [] { return catalog::lookup("Ativação rápida"); }},
    {1, [] { return catalog::lookup("Emergência médica"); }},
    {1, [] { return catalog::lookup("Alarme de incêndio"); }},
    {1, [] { return catalog::lookup("Pânico sob coação"); }},
    {1, [] { return catalog::lookup("Pânico silencioso"); }},
    {1, [] { return catalog::lookup("Pânico audível"); }},
    {1, [] { return catalog::lookup("Reset do sistema"); }},
    {1, [] { return catalog::lookup("Alteração da programação"); }},
    {1, [] { return catalog::lookup("Falha ao comunicar evento"); }},
    {1, [] { return catalog::lookup("Senha incorreta"); }},
    {1, [] { return catalog::lookup("Download com sucesso"); }},
    {1, [] { return catalog::lookup("Falha no download"); }},
    {1, [] { return catalog::lookup("Teste manual"); }},
    {1, [] { return catalog::lookup("Teste periódico"); }},
    {1, [] { return catalog::lookup("Solicitação de manutenção"); }},
    {1, [] { return catalog::lookup("Reset do log de eventos"); }},
    {1, [] { return catalog::lookup("Sobreposição do log de eventos"); }},
    {1, [] { return catalog::lookup("Reset de data e hora"); }},
};

} // namespace

int eventCodeAddress(int code) {
    return kFirstEventCode - 1 + code;
}

QString eventCodeTitle(int code) {
    int first = 1;
    for (const EventGroup& group : kEventGroups) {
        // first is the code of the group's first row: the first group covers 1 to 32, so code 33
        // falls in the second group with first = 33.
        if (code >= first && code < first + group.rows) {
            if (group.rows == 1) return group.name();
            // The number within the group is padded to two digits after a space: code 33 gives
            // "Desativação pelo usuário 01", code 65 gives "Restauração zona 01".
            return group.name() + QStringLiteral(" %1").arg(code - first + 1, 2, 10, QLatin1Char('0'));
        }
        first += group.rows;
    }
    // Reached for 0, negative codes and codes above 187, including 188.
    return {};
}

QString eventCodeText(std::uint8_t code) {
    // Base 16, zero-padded to two characters: 10 gives "0A", 255 gives "FF".
    return QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

bool isEventCodeText(const QString& text) {
    // Anchored, so longer text is refused; the empty string matches because zero digits are
    // allowed.
    static const QRegularExpression kHexDigits(QStringLiteral("^[0-9A-Fa-f]{0,2}$"));
    return kHexDigits.match(text).hasMatch();
}

std::optional<std::uint8_t> eventCodeFromText(const QString& text) {
    if (!isEventCodeText(text)) return std::nullopt;
    // At most two hex digits, so the value fits in a byte; when hexTextToInt yields no value, as
    // for the empty cell, the result is 0.
    return static_cast<std::uint8_t>(catalog::hexTextToInt(text).value_or(0));
}

} // namespace vxp::editor
