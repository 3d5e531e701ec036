/*
 * Describes the "Geral 2" data: a table of three choice settings with the models each applies to,
 * and the opening and closing event lists, whose texts and bit positions depend on model and
 * firmware. eventItems pairs each text at index k with a bit from storageOf and a lock, and the
 * page reads, writes and compares items only through eventItemTicked, saveEventItem and
 * eventItemDiffers. Text order is storage order: the common items fill consecutive bits from a
 * base byte, and later items map through a per-model table of bits in one extra byte.
 */
#include "editor/geral2/geral2_settings.h"
#include "catalog/model_codes.h"
#include "catalog/model_sets.h"

#include "catalog/language.h"

namespace vxp::editor {

namespace models = catalog::models;
namespace {

using catalog::FirmwareByte;
using catalog::ModelCode;

// The large panel keeps all three where the main family does.
const SettingDescriptor kSettings[] = {
    {.caption = kSensorWiring,
     .address = 553,
     .encoding = ValueEncoding::PanelDigit,
     .maximum = 7,
     .applies = {ModelSet::mainFamilyExcept().plus({models::kOrx600})}},
    {.caption = kOutputCurrent,
     .address = 704,
     .maximum = 3,
     .applies = {ModelSet::only({models::kOrx350, models::kOrx330Net, models::kVx480Rf, models::kOrx600})}},
    {.caption = kSupervisionTime,
     .address = 8679,
     .minimum = 1,
     .maximum = 5,
     .applies = {catalog::kExtendedBusModels.plus({models::kOrx600})}},
};

// Common opening items 0 to 39 take bytes 685 to 689 (685 + 39 / 8 = 689, bit 7); closing items 0
// to 24 take 693 to 696, item 24 landing on 696 bit 0.
constexpr int kOpeningBase = 685;
constexpr int kClosingBase = 693;
// These counts must equal the lengths of the fixed lists in openingTexts and closingTexts (40 and
// 25), since storageOf switches to the extra byte at these indices.
constexpr int kOpeningCommonItems = 40;
constexpr int kClosingCommonItems = 25;
constexpr int kOpeningExtraByte = 690;
constexpr int kClosingExtraByte = 698;
// The item whose bit no panel ever used.
constexpr int kReservedOpeningItem = 2;
// "Falha na linha telefônica" and its restoral: model 97 has no telephone line.
constexpr int kPhoneLineItem = 18;
constexpr ModelCode kModelWithoutPhoneLine = models::kOrx315Net;
constexpr FirmwareByte kFirstFirmwareWithEventLists = catalog::kFirmware1_30;

// The only model and firmware pair that gets the longer lists, the larger extra bit tables and the
// fixed supervision.
bool hasFirmware500Events(ModelCode model, FirmwareByte firmware) {
    return model == models::kVx480Rf && firmware >= catalog::kFirmware5_00;
}

QStringList openingTexts(ModelCode model, FirmwareByte firmware) {
    using catalog::lookup;
    // Index 2 is the reserved item and index 18 the phone line item; inserting or moving a text
    // shifts the storage bit of every later item.
    QStringList texts{
        lookup("(1 401) - Desativação pelo usuário"),
        lookup("N/A"),
        lookup("N/A"),
        lookup("(1 133) - Disparo de zona 24h"),
        lookup("N/A"),
        lookup("(1 131) - Disparo perimetral"),
        lookup("(1 371) - Corte da fiação dos sensores"),
        lookup("(1 372) - Curto-circuito na fiação dos sensores"),
        lookup("(1 383) - Tamper do sensor"),
        lookup("(1 333) - Problema em teclado ou receptor"),
        lookup("(1 145) - Tamper do teclado"),
        lookup("(1 570) - Anulação temporária de zona"),
        lookup("(1 573) - Anulação por disparo"),
        lookup("(1 301) - Falha na rede elétrica"),
        lookup("(1 302) - Bateria principal baixa ou em curto-circuito"),
        lookup("(1 311) - Bateria principal ausente ou invertida"),
        lookup("(1 300) - Sobrecarga na saída auxiliar"),
        lookup("(1 321) - Corte ou curto-circuito na sirene"),
        lookup("(1 351) - Falha na linha telefônica"),
        lookup("(1 384) - Bateria baixa de sensor sem fio"),
        lookup("(1 407) - Desativação via computador ou telefone"),
        lookup("(1 403) - Auto-desativação"),
        lookup("N/A"),
        lookup("(1 100) - Emergência Médica"),
        lookup("(1 110) - Disparo ou pânico de incêndio"),
        lookup("(1 121) - Senha de coação"),
        lookup("(1 122) - Pânico silencioso"),
        lookup("(1 120) - Pânico audível ou silencioso"),
        lookup("(1 305) - Reset pelo modo de programação"),
        lookup("(1 306) - Alteração da programação do painel"),
        lookup("(1 354) - Falha ao comunicar evento"),
        lookup("(1 461) - Senha incorreta"),
        lookup("(1 410) - Acesso remoto pelo software de download/upload"),
        lookup("(1 413) - Falha no download"),
        lookup("(1 601) - Teste manual"),
        lookup("(1 602) - Teste periódico"),
        lookup("(1 616) - Solicitação de manutenção"),
        lookup("(1 621) - Reset do buffer de eventos"),
        lookup("(1 624) - Log de eventos cheio"),
        lookup("(1 625) - Data e hora foram reiniciadas"),
    };
    // For kExtendedBusModels these two become items 40 and 41 and the (1 322) item 42; otherwise
    // the (1 322) item is item 40.
    if (catalog::kExtendedBusModels.contains(model))
        texts << lookup("(1 147) - Falha da supervisão Smart") << lookup("(1 422) - Acionamento de PGM");
    texts << lookup("(1 322) - Toque de porteiro");
    // The leading N/A here is item 43, which the 5.00 bit table marks -1, so it has no storage.
    if (hasFirmware500Events(model, firmware))
        texts << lookup("N/A") << lookup("(1 360) - Falha no Keep Alive do GPRS")
              << lookup("(1 361) - Falha no Keep Alive da ETH");
    return texts;
}

QStringList closingTexts(ModelCode model, FirmwareByte firmware) {
    using catalog::lookup;
    // Index 18 here is the line restoral, which eventItems also locks clear for
    // kModelWithoutPhoneLine, since that test does not check which list it is.
    QStringList texts{
        lookup("(3 401) - Ativação pelo usuário"),
        lookup("(3 456) - Ativação parcial"),
        lookup("(3 130) - Restauração disparo de zona"),
        lookup("(3 133) - Restauração disparo de zona 24h"),
        lookup("N/A"),
        lookup("(3 131) - Restauração disparo perimetral"),
        lookup("(3 371) - Restauração corte da fiação dos sensores"),
        lookup("(3 372) - Restauração curto-circuito na fiação dos sensores"),
        lookup("(3 383) - Restauração tamper do sensor"),
        lookup("(3 333) - Restauração problema em teclado ou receptor"),
        lookup("(3 145) - Restauração tamper do teclado"),
        lookup("N/A"),
        lookup("N/A"),
        lookup("(3 301) - Restauração falha na rede elétrica"),
        lookup("(3 302) - Restauração bateria principal baixa ou em curto-circuito"),
        lookup("(3 311) - Restauração bateria principal ausente ou invertida"),
        lookup("(3 300) - Restauração sobrecarga na saída auxiliar"),
        lookup("(3 321) - Restauração corte ou curto-circuito na sirene"),
        lookup("(3 351) - Restauração linha telefônica"),
        lookup("(3 384) - Restauração bateria baixa de sensor sem fio"),
        lookup("(3 407) - Ativação via computador ou telefone"),
        lookup("(3 403) - Auto-ativação"),
        lookup("(3 408) - Ativação por uma tecla"),
        lookup("N/A"),
        lookup("(3 110) - Restauração de incêndio"),
    };
    if (catalog::kExtendedBusModels.contains(model))
        texts << lookup("(3 147) - Restauração da supervisão Smart")
              << lookup("(3 422) - Desacionamento de PGM");
    // Closing items 25 and 26 come from the extended models; this block makes items 27 to 30, with
    // the N/A at 27 unstored.
    if (hasFirmware500Events(model, firmware))
        texts << lookup("N/A") << lookup("(3 531) - Adição de dispositivo no barramento")
              << lookup("(3 360) - Restauração falha no Keep Alive do GPRS")
              << lookup("(3 361) - Restauração falha no Keep Alive da ETH");
    return texts;
}

// Items past the common ones: the bit of the extra byte each is kept in,
// -1 for an item the panel does not keep.
std::span<const int> openingExtraBits(ModelCode model, FirmwareByte firmware) {
    // Each table lists, in text order, the bits for items from index 40 on: the classic table
    // covers only the (1 322) item, the extended one items 40 to 42, and the 5.00 one adds 43 to
    // 45.
    static constexpr int kClassic[] = {4};
    static constexpr int kExtended[] = {2, 3, 4};
    static constexpr int kExtended500[] = {2, 3, 4, -1, 6, 7};
    if (!catalog::kExtendedBusModels.contains(model)) return kClassic;
    return hasFirmware500Events(model, firmware) ? std::span<const int>(kExtended500) : kExtended;
}

std::span<const int> closingExtraBits(ModelCode model, FirmwareByte firmware) {
    static constexpr int kExtended[] = {2, 3};
    static constexpr int kExtended500[] = {2, 3, -1, 5, 6, 7};
    // Models outside kExtendedBusModels have no closing items past 24, so the empty span gives
    // them no extra storage.
    if (!catalog::kExtendedBusModels.contains(model)) return {};
    return hasFirmware500Events(model, firmware) ? std::span<const int>(kExtended500) : kExtended;
}

// Example: opening item 10 gives {685 + 1, 2}, byte 686 bit 2; on an extended model item 41 gives
// index 1, so {690, 3}. An index past the table or a -1 entry yields no storage, which every later
// function treats as nothing to read or write.
std::optional<EventBit> storageOf(int item, int base, int commonItems, int extraByte,
                                  std::span<const int> extra) {
    if (item < commonItems) return EventBit{base + item / 8, item % 8};
    const auto index = static_cast<std::size_t>(item - commonItems);
    if (index >= extra.size() || extra[index] < 0) return std::nullopt;
    return EventBit{extraByte, extra[index]};
}

} // namespace

std::span<const SettingDescriptor> geral2Settings() {
    return kSettings;
}

QStringList sensorWiringTexts() {
    using catalog::lookup;
    return {
        lookup("Zonas simples, sem RFL (Resistor de Final de Linha)"),
        lookup("Zonas simples, sem RFL e detecção de tamper"),
        lookup("Zonas simples, com RFL e detecção de sabotagem da fiação"),
        lookup("Zonas simples, com RFL, detecção de tamper e de sabotagem de fiação"),
        lookup("Zonas duplas, sem RFL (Resistor de Final de Linha)"),
        lookup("Zonas duplas, sem RFL e detecção de tamper"),
        lookup("Zonas duplas, com RFL, detecção de tamper e de sabotagem de fiação"),
        lookup("Duplicação em paralelo com detecção de curto-circuito"),
    };
}

QStringList outputCurrentTexts() {
    using catalog::lookup;
    QStringList texts{
        lookup("1,0A Sirene / 0,5A Auxiliar"),
        lookup("1,0A Sirene / 1,0A Auxiliar"),
        lookup("1,3A Sirene / 0,7A Auxiliar"),
        lookup("1,5A Sirene / 0,5A Auxiliar"),
    };
    // Quotes are added after translation, so the language file is looked up with the bare text.
    for (QString& text : texts)
        text = QLatin1Char('"') + text + QLatin1Char('"');
    return texts;
}

// Five options, 36 to 180 minutes in steps of 36; only the unit word is looked up in the language
// file.
QStringList supervisionTimeTexts() {
    const QString minutes = catalog::lookup("minutos");
    QStringList texts;
    for (const char* value : {"36 ", "72 ", "108 ", "144 ", "180 "})
        texts << QLatin1String(value) + minutes;
    return texts;
}

// Same condition as the larger event lists: the pair that gets them also gets the fixed 80-minute
// supervision.
bool supervisionFixed(ModelCode model, FirmwareByte firmware) {
    return hasFirmware500Events(model, firmware);
}

QString fixedSupervisionText() {
    return QStringLiteral("80 ") + catalog::lookup("minutos");
}

std::vector<EventItem> eventItems(EventList list, ModelCode model, FirmwareByte firmware) {
    // A text new to the language file reads differently at its first lookup
    // only: "N/A" is looked up before the lists so that every N/A item matches.
    catalog::lookup("N/A");
    const QString notApplicable = catalog::lookup("N/A");
    const bool opening = list == EventList::Opening;
    const QStringList texts = opening ? openingTexts(model, firmware) : closingTexts(model, firmware);
    const std::span<const int> extra =
        opening ? openingExtraBits(model, firmware) : closingExtraBits(model, firmware);

    std::vector<EventItem> items;
    items.reserve(static_cast<std::size_t>(texts.size()));
    // k indexes texts and storage together: closing k = 27 with hasFirmware500Events true gives
    // index 2 of {2, 3, -1, 5, 6, 7}, so no storage.
    for (int k = 0; k < texts.size(); ++k) {
        EventItem item{texts[k],
                       opening ? storageOf(k, kOpeningBase, kOpeningCommonItems, kOpeningExtraByte, extra)
                               : storageOf(k, kClosingBase, kClosingCommonItems, kClosingExtraByte, extra)};
        // Every N/A text and opening index 2 are forced set, even where they have storage, so
        // saving writes 1 into their bits. Index 18 is forced clear on both lists for
        // kModelWithoutPhoneLine; an N/A match is tested first and wins.
        if (texts[k] == notApplicable || (opening && k == kReservedOpeningItem))
            item.lock = EventItem::Lock::AlwaysSet;
        else if (model == kModelWithoutPhoneLine && k == kPhoneLineItem)
            item.lock = EventItem::Lock::AlwaysClear;
        items.push_back(std::move(item));
    }
    return items;
}

bool eventListsEnabled(ModelCode model, FirmwareByte firmware) {
    // Any firmware from kFirstFirmwareWithEventLists on enables the lists; the three listed models
    // enable them at every firmware.
    return firmware >= kFirstFirmwareWithEventLists ||
           ModelSet::only({models::kOrx330Net, models::kVx480Rf, models::kOrx315Net}).contains(model);
}

bool eventItemTicked(const EventItem& item, const WorkingCopy& copy) {
    // Locks override the copy: forced items show their fixed state whatever bits are stored, and
    // an unlocked item without storage shows unticked.
    switch (item.lock) {
    case EventItem::Lock::AlwaysSet:
        return true;
    case EventItem::Lock::AlwaysClear:
        return false;
    case EventItem::Lock::None:
        break;
    }
    return item.storage && copy.bit(item.storage->address, item.storage->bit);
}

void saveEventItem(const EventItem& item, bool ticked, WorkingCopy& copy) {
    // The tick is written as given, so a locked item saves the state it was shown with.
    if (item.storage) copy.setBit(item.storage->address, item.storage->bit, ticked);
}

bool eventItemDiffers(const EventItem& item, const WorkingCopy& copy, const WorkingCopy& reference) {
    // Compares only the stored bit, not the lock: a forced item whose bits match still counts as
    // equal, and unstored items never differ.
    return item.storage && copy.bit(item.storage->address, item.storage->bit) !=
                               reference.bit(item.storage->address, item.storage->bit);
}

} // namespace vxp::editor
