/*
 * Builds the default names image of a model. The large panel fills a NamesRecord list by list and
 * packs it. The communicator gets an all-zero image of its size. The other models start from the
 * default configuration bytes; for models in kNamedModels, the zone, panel, bus device and panic
 * entries are written over them at fixed addresses. The names part is then cut out from the names
 * base and sized to the image.
 */
#include "names/default_names.h"

#include "catalog/language.h"
#include "link/transfer_plan.h"
#include "names/names_record.h"
#include "names/text_entry.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace vxp::names {
namespace {

// A word followed by numbers counting from `first`.
struct NumberedRun {
    QString word;
    int first;
    int count;
};

// The digits value is a minimum width: ("Zona", 7, 2) gives "Zona 07", while ("Zona", 100, 2)
// gives "Zona 100".
QString numbered(const QString& word, int number, int digits) {
    return word + u' ' + QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

// Runs are expanded in order, and a run with a count of 0 adds nothing.
QStringList expand(const std::vector<NumberedRun>& runs, int digits) {
    QStringList texts;
    for (const NumberedRun& run : runs)
        for (int i = 0; i < run.count; ++i)
            texts << numbered(run.word, run.first + i, digits);
    return texts;
}

// Main family: the newer panels get their own names written over the
// default configuration's (panel addresses).
struct NamedModel {
    catalog::ModelCode model;
    const char* panelName; // the model's own name, never translated
    int panelNameAddress;
    int busDevices; // device names written; 0 leaves the configuration's
    int panics;     // wireless panic names written
};

// Model 52's names page reads its panel name at 4368 and shows eight bus
// devices, so its name goes there and only those eight devices are
// written; eighteen device names would run over 4368 and show a zone
// expander's name as the panel's.
constexpr NamedModel kNamedModels[] = {
    {65, "VX 480 RF", 4400, 18, 45}, {52, "ORX 330 NET", 4368, 8, 0}, {46, "ORX 345 EG", 4368, 0, 0},
    {49, "ORX 325 E3G", 4368, 0, 0}, {50, "ORX 330 E3G", 4368, 0, 0}, {32, "ORX 340", 4368, 0, 0},
};
// The keypad message of 49, 50, 52 and 65 stays empty: its bytes are zero
// in every default configuration.

constexpr int kZonesAddress = 2048;
// The 64 zone entries are written back to back starting at kZonesAddress.
constexpr int kMainZones = 64;
constexpr int kBusDevicesAddress = 4112;
constexpr int kPanicAddress = 4624;
constexpr int kMainDigits = 2;

// Overwrites kEntrySize bytes at the address with the encoded text.
void putEntry(QByteArray& image, int address, const QString& text) {
    image.replace(address, kEntrySize, entryBytes(text));
}

void putEntries(QByteArray& image, int address, const QStringList& texts) {
    // Entry i goes to address + i * kEntrySize.
    for (qsizetype i = 0; i < texts.size(); ++i)
        putEntry(image, address + static_cast<int>(i) * kEntrySize, texts[i]);
}

void writeModelNames(QByteArray& configuration, const NamedModel& named) {
    putEntries(configuration, kZonesAddress, expand({{catalog::lookup("Zona"), 1, kMainZones}}, kMainDigits));
    putEntry(configuration, named.panelNameAddress, QString::fromUtf8(named.panelName));
    const QString expansion = catalog::lookup("Exp.") + u' ';
    // The list has 18 entries: keypads 01 to 04, receivers 01 to 04, PGM expanders 01 to 04, then
    // zone expanders 01 to 06. busDevices takes a prefix of it: 8 writes only the keypads and
    // receivers, and 0 writes nothing.
    const QStringList devices = expand({{catalog::lookup("Teclado"), 1, 4},
                                        {catalog::lookup("Receptor"), 1, 4},
                                        {expansion + catalog::lookup("PGM"), 1, 4},
                                        {expansion + catalog::lookup("Zonas"), 1, 6}},
                                       kMainDigits);
    putEntries(configuration, kBusDevicesAddress, devices.first(named.busDevices));
    // For example, 45 panics write "Panico SF 01" to "Panico SF 45" from kPanicAddress on.
    if (named.panics > 0)
        putEntries(configuration, kPanicAddress,
                   expand({{catalog::lookup("Panico SF"), 1, named.panics}}, kMainDigits));
}

QByteArray mainFamilyNames(catalog::ModelCode model, QByteArray configuration) {
    const int size = namesPlaces(model).imageSize;
    // A communicator returns zeros before the configuration is read.
    if (catalog::isCommunicator(model)) return QByteArray(size, '\0');
    // Models missing from the table keep the names already in their configuration.
    const auto* named = std::ranges::find(kNamedModels, model, &NamedModel::model);
    if (named != std::end(kNamedModels)) writeModelNames(configuration, *named);
    // The configuration parameter is taken by value, so the writes above never reach the caller's
    // bytes. Everything after the names base is taken; resize then cuts it to the image size or
    // pads it with zeros.
    QByteArray names = configuration.mid(static_cast<qsizetype>(link::namesImageBase(model)));
    names.resize(size, '\0');
    return names;
}

constexpr int kLargeZones = 250;
constexpr int kLargeUsers = 3999;
constexpr int kLargeInstallerUser = 3998;
constexpr int kLargePanics = 999;
constexpr int kLargeZoneDigits = 3;
constexpr int kLargeDigits = 4;

void setTexts(NamesRecord& record, NameList list, int firstIndex, const QStringList& texts) {
    for (qsizetype i = 0; i < texts.size(); ++i)
        record.setText(list, firstIndex + static_cast<int>(i), texts[i]);
}

QByteArray largePanelNames(catalog::ModelCode model) {
    NamesRecord record(model);
    setTexts(record, NameList::Zones, 0,
             expand({{catalog::lookup("Zona"), 1, kLargeZones}}, kLargeZoneDigits));
    const QString user = catalog::lookup("Usuario");
    record.setText(NameList::Users, 0, user + u' ' + catalog::lookup("Master"));
    // Indices 1 to 3999 get the numbers 1 to 3999, so index 3998 first holds "Usuario 3998" and
    // the next line replaces it.
    setTexts(record, NameList::Users, 1, expand({{user, 1, kLargeUsers}}, kLargeDigits));
    record.setText(NameList::Users, kLargeInstallerUser, catalog::lookup("Instalador"));
    setTexts(record, NameList::Panic, 0,
             expand({{catalog::lookup("Panico SF"), 1, kLargePanics}}, kLargeDigits));
    // Only the first fire entry gets a text.
    record.setText(NameList::Fire, 0, catalog::lookup("Incendio SF") + QStringLiteral(" 01"));
    record.setText(NameList::PanelName, 0, defaultPanelName(model));
    const QString keypad = catalog::lookup("Teclado");
    const QString receiver = catalog::lookup("Receptor");
    const QString outputs = catalog::lookup("Exp. PGM");
    const QString zones = catalog::lookup("Exp. Zona");
    // With four digits this gives: indices 0 to 3 "Teclado 0001" to "0004", 4 to 7 receivers 1 to
    // 4, 8 to 11 PGM 1 to 4, 12 to 17 zone expanders 1 to 6, 18 to 21 receivers 5 to 8, 22
    // receiver 5, and 23 to 28 zone expanders 7 to 12.
    setTexts(record, NameList::BusDevices, 0,
             expand({{keypad, 1, 4},
                     {receiver, 1, 4},
                     {outputs, 1, 4},
                     {zones, 1, 6},
                     {receiver, 5, 4},
                     {receiver, 5, 1},
                     {zones, 7, 6}},
                    kLargeDigits));
    return record.pack();
}

} // namespace

QByteArray defaultNamesImage(catalog::ModelCode model, const QByteArray& defaultConfiguration) {
    return catalog::isLargePanel(model) ? largePanelNames(model)
                                        : mainFamilyNames(model, defaultConfiguration);
}

} // namespace vxp::names
