/*
 * Decodes the panel's event buffer into table rows. eventRecord cuts fixed-size records from the
 * image, and small helpers read the in-use, blocked, partition and zone-or-user fields.
 * eventMomentText formats the timestamp in the layout timestampLayout picks, and descricaoEvento
 * names the event code. Panels for which isExtendedRecordModel holds use their own code table and
 * wider bit masks; the others index the translated list from iniciaListaEventos. eventRows places
 * each in-use record by its distance from the write pointer, and eventDump writes every record as
 * hex.
 */
#include "events/event_records.h"
#include "catalog/model_codes.h"

#include "catalog/language.h"

#include <algorithm>
#include <utility>

namespace vxp::events {

namespace models = catalog::models;
namespace {

using catalog::lookup;

// These three models switch code lookup, the blocked bit and the partition mask to the extended
// record form.
bool isExtendedRecordModel(catalog::ModelCode model) {
    return model == models::kOrx600 || model == models::kOrx330Net || model == models::kVx480Rf;
}

// Codes of the panels with the extended record; an occurrence is its restoral
// code with bit 7 set.
constexpr std::pair<std::uint8_t, const char*> kExtendedDescriptions[] = {
    {0, "Ativação pelo usuário"},
    {1, "Ativação Parcial"},
    {2, "Restauração de Disparo de Zona"},
    {3, "Restauração de Disparo de Zona 24h"},
    {4, "Restauração de Disparo Silencioso"},
    {5, "Restauração de Disparo Perimetral"},
    {6, "Restauração do Corte de Fiação dos Sensores"},
    {7, "Restauração do curto-circuito na fiação dos sensores"},
    {8, "Restauração do tamper do sensor"},
    {9, "Restauração do problema no dispositivo do barramento"},
    {10, "Restauração do tamper do teclado"},
    {13, "Restauração da falha na rede elétrica"},
    {14, "Restauração da bateria principal baixa ou em curto-cicuito"},
    {15, "Restauração do bateria principal ausente ou invertida"},
    {16, "Restauração da sobrecarga na saída auxiliar"},
    {17, "Restauração do corte ou curto-circuito na sirene"},
    {18, "Restauração da falha na linha telefônica"},
    {19, "Restauração da bateria baixa de sensor sem fio"},
    {20, "Ativação via teclado ou telefone"},
    {21, "Auto-ativação"},
    {22, "Ativação por uma tecla"},
    {24, "Restauração do disparo ou pânico de incêndio"},
    {42, "Restauração da supervisão Smart"},
    {43, "Desacionamento de PGM"},
    {45, "Adição de dispositivo no barramento"},
    {46, "Restauração da falha no Keep Alive do GPRS"},
    {47, "Restauração da falha no Keep Alive da ETH"},
    {128, "Desativação pelo usuário"},
    {130, "Disparo de Zona"},
    {131, "Disparo de Zona 24h"},
    {132, "Disparo Silencioso"},
    {133, "Disparo Perimetral"},
    {134, "Corte de Fiação dos Sensores"},
    {135, "Curto-circuito na fiação dos sensores"},
    {136, "Tamper do sensor"},
    {137, "Problema no dispositivo do barramento"},
    {138, "Tamper do teclado"},
    {139, "Anulação temporária da zona"},
    {140, "Anulação por disparo"},
    {141, "Falha na rede elétrica"},
    {142, "Bateria principal baixa ou em curto-cicuito"},
    {143, "Bateria principal ausente ou invertida"},
    {144, "Sobrecarga na saída auxiliar"},
    {145, "Corte ou curto-circuito na sirene"},
    {146, "Falha na linha telefônica"},
    {147, "Bateria baixa de sensor sem fio"},
    {148, "Desativação via teclado ou telefone"},
    {149, "Auto-desativação"},
    {151, "Emergência médica"},
    {152, "Disparo ou pânico de incêndio"},
    {153, "Senha de coação"},
    {154, "Pânico Silencioso"},
    {155, "Pânico audível ou silencioso"},
    {156, "Reset pelo modo de programação"},
    {157, "Alteração da programação do painel"},
    {158, "Falha ao comunicar eventos"},
    {159, "Senha incorreta"},
    {160, "Acesso remoto pelo software de download/ upload"},
    {161, "Falha no download"},
    {162, "Teste manual"},
    {163, "Teste periódico"},
    {164, "Solicitação de manutenção"},
    {165, "Reset de buffer de eventos"},
    {166, "Log de eventos cheio"},
    {167, "Data e hora foram reiniciadas"},
    {170, "Falha da supervisão Smart"},
    {171, "Acionamento de PGM"},
    {172, "Toque de porteiro"},
    {174, "Falha no Keep Alive do GPRS"},
    {175, "Falha no Keep Alive da ETH"},
};

// Main family: restorals and arming at their code, occurrences (bit 7 set)
// from entry 42 on.
constexpr const char* kMainDescriptions[] = {
    catalog::programText("Ativação pelo usuário"),
    catalog::programText("Ativação parcial/noturna"),
    catalog::programText("Restauração"),
    catalog::programText("Restauração 24H"),
    catalog::programText("Restauração silenciosa"),
    catalog::programText("Restauração Perimetral"),
    catalog::programText("Restauração de fiação aberta"),
    catalog::programText("Restauração de curto-circuito na zona"),
    catalog::programText("Restauração de tamper na zona"),
    catalog::programText("Restauração de problema em periférico(teclado ou receptor)"),
    catalog::programText("Restauração de tamper no teclado"),
    catalog::programText("Desativação de bypass na zona"),
    catalog::programText("Desativação de bypass por disparo"),
    catalog::programText("Restauração de alimentação AC"),
    catalog::programText("Restauração de bateria baixa ou em curto-circuito"),
    catalog::programText("Restauração de bateria ausente ou invertida"),
    catalog::programText("Restauração de sobrecorrente na saída auxiliar"),
    catalog::programText("Restauração de Problema na Sirene"),
    catalog::programText("Restauração de Linha Telefônica"),
    catalog::programText("Restauração da bateria do sensor sem fio"),
    catalog::programText("Ativação remota"),
    catalog::programText("Auto-ativação"),
    catalog::programText("Ativação rápida"),
    catalog::programText("Restauração de emergência médica"),
    catalog::programText("Restauração de alarme de incêndio"),
    catalog::programText("*1*"),
    catalog::programText("Restauração de pânico silencioso"),
    catalog::programText("Restauração de pânico audível"),
    catalog::programText("*2*"),
    catalog::programText("*3*"),
    catalog::programText("*4*"),
    catalog::programText("*5*"),
    catalog::programText("*6*"),
    catalog::programText("*7*"),
    catalog::programText("*8*"),
    catalog::programText("*9*"),
    catalog::programText("*10*"),
    catalog::programText("*11*"),
    catalog::programText("*12*"),
    catalog::programText("*13*"),
    catalog::programText("*14*"),
    catalog::programText("*15*"),
    catalog::programText("Desativação pelo usuário"),
    catalog::programText("Desativação parcial/noturna"),
    catalog::programText("Disparo"),
    catalog::programText("Disparo 24H"),
    catalog::programText("Disparo silencioso"),
    catalog::programText("Disparo perimetral"),
    catalog::programText("Fiação dos sensores cortada"),
    catalog::programText("Curto-circuito na zona"),
    catalog::programText("Tamper na zona"),
    catalog::programText("Problema em periférico(teclado ou receptor)"),
    catalog::programText("Tamper no teclado"),
    catalog::programText("Bypass na zona"),
    catalog::programText("Bypass por disparo"),
    catalog::programText("Perda de alimentação AC"),
    catalog::programText("Bateria baixa ou em curto-circuito"),
    catalog::programText("Bateria ausente ou invertida"),
    catalog::programText("Sobrecorrente na saída auxiliar"),
    catalog::programText("Problema na sirene"),
    catalog::programText("Perda de linha telefônica"),
    catalog::programText("Bateria baixa de sensores sem fio"),
    catalog::programText("Desativação Remota"),
    catalog::programText("Auto-desativação"),
    catalog::programText("*17*"),
    catalog::programText("Emergência médica"),
    catalog::programText("Alarme de Incêndio"),
    catalog::programText("Coação"),
    catalog::programText("Pânico Silencioso"),
    catalog::programText("Pânico Audível"),
    catalog::programText("Reset no Sistema"),
    catalog::programText("Programação Alterada"),
    catalog::programText("Falha de Comunicação"),
    catalog::programText("Senha incorreta"),
    catalog::programText("Acesso Remoto (Download/Upload)"),
    catalog::programText("Falha em Acesso Remoto (Download/Upload)"),
    catalog::programText("Teste Manual"),
    catalog::programText("Teste Periódico"),
    catalog::programText("Requisição de manutenção"),
    catalog::programText("Reset do Buffer de Eventos"),
    catalog::programText("Sobreposição de Eventos do Buffer"),
    catalog::programText("Reset de data e hora"),
    catalog::programText("*18*"),
    catalog::programText("*19*"),
    catalog::programText("Falha de supervisão Smart"),
};

// Index in kMainDescriptions where codes with bit 7 set begin. Entry 42 is "Desativação pelo
// usuário", so code 0x82 maps to 2 + 42 = 44, "Disparo".
constexpr int kOccurrenceOffset = 42;

// Zero-pads to two decimal digits: 7 gives "07", while 123 stays "123".
QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Bytes 4 to 7 of the record, little-endian, as one 32-bit word that holds the packed date and
// time fields.
std::uint32_t packedTimestamp(const EventRecord& record) {
    return record[4] | (record[5] << 8) | (record[6] << 16) | (static_cast<std::uint32_t>(record[7]) << 24);
}

// An unknown code is shown as the translated "Evento", the code in two uppercase hex digits, and
// "não encontrado". For example, code 11 on an extended panel, which is absent from its table,
// gives "Evento 0B não encontrado". Only codes 0 and 128, arming and disarming by a user, get the
// partition worked into their text.
QString descriptionCell(const QStringList& descriptions, const EventRecord& record,
                        catalog::ModelCode model) {
    const std::uint8_t code = record[1];
    QString text = descricaoEvento(descriptions, code, model);
    if (text.isEmpty())
        return lookup("Evento") + u' ' + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper() +
               u' ' + lookup("não encontrado");
    if (code == 0 || code == 128) text = insertPartition(text, partitionOf(record, model));
    return text;
}

} // namespace

// Seven translated captions, one for each cell an EventRow carries.
QStringList eventColumnHeaders() {
    return {lookup("Bl"),     lookup("Número"),         lookup("Data e horário"),
            lookup("Evento"), lookup("Zona / Usuário"), lookup("Partição"),
            lookup("Conta")};
}

// Translates the main descriptions in order. The index arithmetic in descricaoEvento relies on
// position 42 being the first occurrence entry, so the order must not change.
QStringList iniciaListaEventos() {
    QStringList descriptions;
    descriptions.reserve(std::size(kMainDescriptions));
    for (const char* text : kMainDescriptions)
        descriptions << lookup(text);
    return descriptions;
}

// Extended panels search their own table by exact code, and a missing code gives an empty string.
// Other panels index the caller's list: a code with bit 7 set uses its low 7 bits plus 42, any
// other code its own value. For example, 0x95 gives 21 + 42 = 63, "Auto-desativação". An index
// past the list's end gives an empty string; with the 85 built-in entries, 0xC3 gives 109 and so
// is empty.
QString descricaoEvento(const QStringList& descriptions, std::uint8_t code, catalog::ModelCode model) {
    if (isExtendedRecordModel(model)) {
        const auto* found = std::find_if(std::begin(kExtendedDescriptions), std::end(kExtendedDescriptions),
                                         [code](const auto& entry) { return entry.first == code; });
        return found == std::end(kExtendedDescriptions) ? QString() : QString::fromUtf8(found->second);
    }
    const int index = (code & 0x80) ? (code & 0x7F) + kOccurrenceOffset : code;
    return index < descriptions.size() ? descriptions.at(index) : QString();
}

// Only partitions 1 to 4 (A to D) are inserted; any other value returns the text unchanged.
QString insertPartition(const QString& description, int partition) {
    if (partition < 1 || partition > 4) return description;
    static constexpr const char* kPartitionNames[] = {
        catalog::programText("partição A"), catalog::programText("partição B"),
        catalog::programText("partição C"), catalog::programText("partição D")};
    // The name goes before the translated "pelo usuário", so "Ativação pelo usuário" with
    // partition 2 becomes "Ativação partição B pelo usuário". When that phrase is absent, indexOf
    // gives -1 and max puts the name at the start.
    const int at = std::max(0, static_cast<int>(description.indexOf(lookup("pelo usuário"))));
    return QString(description).insert(at, lookup(kPartitionNames[partition - 1]) + u' ');
}

// Record n starts at byte 1 + n × kEventRecordSize, so the image's first byte is skipped. Bytes
// past the image's end stay zero, and such a record then fails isInUse.
EventRecord eventRecord(const QByteArray& eventImage, int index) {
    EventRecord record{};
    const qsizetype first = 1 + static_cast<qsizetype>(index) * kEventRecordSize;
    for (int k = 0; k < kEventRecordSize; ++k)
        if (first + k < eventImage.size()) record[k] = static_cast<std::uint8_t>(eventImage.at(first + k));
    return record;
}

// Bit 7 of the status byte marks a slot that holds an event.
bool isInUse(const EventRecord& record) {
    return record[0] & 0x80;
}

// The blocked bit is 0x40 on extended panels and 0x10 on the others.
bool isBlocked(const EventRecord& record, catalog::ModelCode model) {
    return record[0] & (isExtendedRecordModel(model) ? 0x40 : 0x10);
}

// The partition sits in the status byte's bits below the blocked bit: 6 bits on extended panels, 4
// on the others.
int partitionOf(const EventRecord& record, catalog::ModelCode model) {
    return record[0] & (isExtendedRecordModel(model) ? 0x3F : 0x0F);
}

// The low nibble of byte 3 is a high part, scaled by 256 on the large panel and by 100 elsewhere,
// then byte 2 is added. Byte 3 = 0x01 and byte 2 = 5 give 105, or 261 on the large panel.
int zoneOrUserOf(const EventRecord& record, catalog::ModelCode model) {
    const int high = record[3] & 0x0F;
    return high * (catalog::isLargePanel(model) ? 256 : 100) + record[2];
}

TimestampLayout timestampLayout(const EventRecord& record, catalog::ModelCode model,
                                catalog::FirmwareByte firmware) {
    // The listed model codes always use the compact layout, whatever their firmware.
    static constexpr catalog::ModelCode kCompactModels[] = {32, 37, 46, 52, 65, 97};
    if (std::find(std::begin(kCompactModels), std::end(kCompactModels), model) != std::end(kCompactModels))
        return TimestampLayout::CompactDate;
    // Other models use the packed layout below firmware 1.20. From 1.20 on, they also use it when
    // byte 3's high nibble, where the compact layout keeps the month, is zero.
    if (firmware < catalog::kFirmware1_20 || (record[3] & 0xF0) == 0) return TimestampLayout::PackedDate;
    return TimestampLayout::CompactDate;
}

// Both layouts take day (bits 17–21), hour (12–16), minute (6–11) and second (0–5) from the packed
// word. The packed layout also takes the month from bits 22–25 and the year from 2000 plus bits
// 26–31. The compact layout takes the month from byte 3's high nibble and the year from 2000 plus
// byte 7's low 7 bits. No range check is made, so a month field of 0 prints as "00".
QString eventMomentText(const EventRecord& record, TimestampLayout layout) {
    const std::uint32_t w = packedTimestamp(record);
    const bool packed = layout == TimestampLayout::PackedDate;
    const int month = packed ? (w >> 22) & 0x0F : record[3] >> 4;
    const int year = 2000 + static_cast<int>(packed ? (w >> 26) & 0x3F : record[7] & 0x7F);
    return twoDigits((w >> 17) & 0x1F) + u'/' + twoDigits(month) + u'/' + QString::number(year) + u' ' +
           twoDigits((w >> 12) & 0x1F) + u':' + twoDigits((w >> 6) & 0x3F) + u':' + twoDigits(w & 0x3F);
}

// Rows are numbered from 1, starting just after the write pointer. With pointer 10, index 11
// becomes row 1 and index 10 becomes the last row. For a pointer below kEventRecordCount, every
// index maps to a distinct row from 1 to kEventRecordCount.
int eventRow(int recordIndex, std::uint8_t writePointer) {
    return recordIndex > writePointer ? recordIndex - writePointer
                                      : recordIndex - writePointer + kEventRecordCount;
}

QList<EventRow> eventRows(const QByteArray& eventImage, std::uint8_t writePointer,
                          catalog::FirmwareByte firmware, catalog::ModelCode model,
                          const QStringList& descriptions) {
    // Every slot gets a row and its number, so unused slots still appear with their other cells
    // empty.
    QList<EventRow> rows(kEventRecordCount);
    for (int row = 0; row < kEventRecordCount; ++row)
        rows[row].cells[Number] = QString::number(row + 1);
    for (int index = 0; index < kEventRecordCount; ++index) {
        const EventRecord record = eventRecord(eventImage, index);
        if (!isInUse(record)) continue;
        // eventRow is 1-based, and the list is 0-based.
        EventRow& row = rows[eventRow(index, writePointer) - 1];
        row.blocked = isBlocked(record, model);
        row.cells[Blocked] = row.blocked ? QStringLiteral("1") : QStringLiteral("0");
        row.cells[Moment] = eventMomentText(record, timestampLayout(record, model, firmware));
        row.cells[Description] = descriptionCell(descriptions, record, model);
        row.cells[ZoneOrUser] = QString::number(zoneOrUserOf(record, model));
        row.cells[Partition] = QString::number(partitionOf(record, model));
        // The account cell repeats the partition number.
        row.cells[Account] = row.cells[Partition];
    }
    return rows;
}

// Dumps every slot, used or not, as uppercase hex byte pairs each followed by a space, then "
// bloqueado" or " liberado" and CRLF. The blocked word is therefore preceded by two spaces.
QByteArray eventDump(const QByteArray& eventImage, catalog::ModelCode model) {
    QByteArray dump;
    for (int index = 0; index < kEventRecordCount; ++index) {
        const EventRecord record = eventRecord(eventImage, index);
        for (const std::uint8_t byte : record)
            dump += QByteArray::number(byte, 16).rightJustified(2, '0').toUpper() + ' ';
        dump += isBlocked(record, model) ? " bloqueado\r\n" : " liberado\r\n";
    }
    return dump;
}

} // namespace vxp::events
