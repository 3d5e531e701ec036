/*
 * Turns decoded troubles into ticker texts. System flags are looked up in range tables: a one-flag
 * range gives its text alone, while a wider range numbers the text by the flag's place in the
 * range. The Novo frame adds the expander ranges to the shared table, and the large panel has its
 * own table with explicit first numbers. Zone troubles are numbered by zone, and troubleTexts
 * drops empty texts and repeats while keeping the report order.
 */
#include "monitor/trouble_texts.h"

#include "catalog/language.h"

namespace vxp::monitor {
namespace {

using online::FrameKind;
using online::TroubleKind;

struct NamedTrouble {
    int first;
    int last;
    const char* text; // numbered from 1 when it covers several flags
};

// Flags 5-7, 16-27 and 36 upward have no entry here, so outside the Novo expanders they read as
// two-digit numbers.
constexpr NamedTrouble kNamedTroubles[] = {
    {0, 0, catalog::programText("Falta de rede elétrica")},
    {1, 1, catalog::programText("Bateria baixa")},
    {2, 2, catalog::programText("Bateria ausente ou invertida")},
    {3, 3, catalog::programText("Bateria em curto-circuito")},
    {4, 4, catalog::programText("Sobrecarga na saída auxiliar")},
    {8, 11, catalog::programText("Problema teclado")},
    {12, 15, catalog::programText("Problema receptor")},
    {28, 31, catalog::programText("Tamper teclado")},
    {32, 32, catalog::programText("Corte do fio da sirene")},
    {33, 33, catalog::programText("Curto-circuito no fio da sirene")},
    {34, 34, catalog::programText("Corte de linha telefônica")},
    {35, 35, catalog::programText("Falha ao comunicar evento")},
};

// Searched only after kNamedTroubles finds nothing, and only on the Novo frame.
constexpr NamedTrouble kNovoExpanders[] = {
    {16, 19, catalog::programText("Problema expansor PGM")},
    {20, 25, catalog::programText("Problema expansor Zonas")},
};

// The large panel's 56 fixed texts; flags not listed have an empty text.
struct LargeTrouble {
    int first;
    int last;
    const char* text;
    int firstNumber; // of a text that covers several flags; 0: not numbered
};

// Two ranges continue the numbering of a text used earlier: flags 26-29 are receivers 5-8, and
// flags 31-36 are zone expanders 7-12. For example, flag 33 gives 7 + 33 - 31 = 9.
constexpr LargeTrouble kLargeTroubles[] = {
    {0, 0, catalog::programText("Falta de rede elétrica"), 0},
    {1, 1, catalog::programText("Bateria baixa"), 0},
    {2, 2, catalog::programText("Bateria ausente ou invertida"), 0},
    {3, 3, catalog::programText("Bateria em curto-circuito"), 0},
    {4, 4, catalog::programText("Sobrecarga na saída auxiliar"), 0},
    {8, 11, catalog::programText("Problema teclado"), 1},
    {12, 15, catalog::programText("Problema receptor"), 1},
    {16, 19, catalog::programText("Problema expansor PGM"), 1},
    {20, 25, catalog::programText("Problema expansor Zonas"), 1},
    {26, 29, catalog::programText("Problema receptor"), 5},
    {31, 36, catalog::programText("Problema expansor Zonas"), 7},
    {44, 47, catalog::programText("Tamper teclado"), 1},
    {48, 48, catalog::programText("Corte do fio da sirene"), 0},
    {49, 49, catalog::programText("Curto-circuito no fio da sirene"), 0},
    {51, 51, catalog::programText("Falha ao comunicar evento"), 0},
};

// Gives the translated prefix, a space and the number; for example, ZoneTamper with number 12
// gives the translated "Tamper na zona" followed by " 12".
QString numbered(const char* prefix, int number) {
    return catalog::lookup(prefix) + u' ' + QString::number(number);
}

// Returns the first entry whose range holds the flag. The ranges in each table do not overlap, so
// the order of the entries does not change the result.
template <std::size_t N> const NamedTrouble* find(const NamedTrouble (&table)[N], int flag) {
    for (const NamedTrouble& entry : table)
        if (flag >= entry.first && flag <= entry.last) return &entry;
    return nullptr;
}

} // namespace

QString largePanelTroubleText(int flag) {
    for (const LargeTrouble& entry : kLargeTroubles) {
        if (flag < entry.first || flag > entry.last) continue;
        if (entry.firstNumber == 0) return catalog::lookup(entry.text);
        return numbered(entry.text, entry.firstNumber + flag - entry.first);
    }
    // Flags outside every range, such as 5-7, 30 or 50, give an empty text, which troubleTexts
    // then drops.
    return {};
}

QString systemTroubleText(FrameKind frame, int flag) {
    if (frame == FrameKind::Large) return largePanelTroubleText(flag);
    const NamedTrouble* named = find(kNamedTroubles, flag);
    if (!named && frame == FrameKind::Novo) named = find(kNovoExpanders, flag);
    // Flags without a name are zero-padded to two digits, so flag 7 reads "07".
    if (!named) return QStringLiteral("%1").arg(flag, 2, 10, QChar('0'));
    if (named->first == named->last) return catalog::lookup(named->text);
    // For example, flag 13 falls in the range 12-15 and is numbered 13 - 12 + 1 = 2.
    return numbered(named->text, flag - named->first + 1);
}

QStringList troubleTexts(FrameKind frame, const online::TroubleList& troubles) {
    QStringList texts;
    for (const online::Trouble& trouble : troubles.troubles) {
        QString text;
        switch (trouble.kind) {
        case TroubleKind::System:
            text = systemTroubleText(frame, trouble.number);
            break;
        case TroubleKind::SensorLowBattery:
            text = numbered(catalog::programText("Bateria baixa em sensor da zona"), trouble.number);
            break;
        case TroubleKind::ZoneTamper:
            text = numbered(catalog::programText("Tamper na zona"), trouble.number);
            break;
        case TroubleKind::ZoneShortCircuit:
            text = numbered(catalog::programText("Curto-circuito na zona"), trouble.number);
            break;
        }
        // Empty texts are dropped, and a text already listed is not added again, so two flags with
        // the same text show only once.
        if (!text.isEmpty() && !texts.contains(text)) texts << text;
    }
    return texts;
}

} // namespace vxp::monitor
