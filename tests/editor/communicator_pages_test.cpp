// The communicator's pages "Geral" and "Avançado" against the memory map of
// the communicator: every setting typed into its control lands at its address
// in its encoding, a save builds addresses 0..270 from zero, and a stored
// image passes through load and save unchanged.
#include "editor/communicator/communicator_page.h"
#include "editor/defaults/default_configuration.h"
#include "editor/frame/programming_frame.h"
#include "editor/page_kit/refusing_boxes.h"
#include "editor_fixture.h"

#include "network_page_testing.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace vxp::editor {
namespace {

constexpr catalog::ModelCode kCommunicator = 81;
constexpr int kBlockEnd = 271;  // the pages' addresses are 0..270
constexpr int kMemoryEnd = 512; // the communicator keeps 0..511

using Bytes = std::vector<std::uint8_t>;

// Both pages over one working copy; the settings file of a temporary folder
// says whether the advanced groups are shown.
class CommunicatorPages : public ::testing::Test {
  protected:
    // The advanced groups are shown, so that their controls take input.
    void SetUp() override {
        // Every test writes the settings file into this folder, so a failed temporary folder has
        // to stop the test here.
        ASSERT_TRUE(folder_.isValid());
        // With the advanced groups shown, their controls are enabled and accept typed input, which
        // the setting cases need.
        writeSettings("[Interface]\nAvancado=1\n");
    }

    void writeSettings(const QByteArray& text) {
        // Opening WriteOnly truncates the file, so each call replaces the settings left by an
        // earlier case in the same test.
        QFile file(folder_.filePath(QString::fromLatin1(catalog::kSettingsFileName)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    // The stored image is assigned into copy_, the working copy both pages were constructed over.
    // Both pages then load from it, so controls always reflect the image just opened.
    void open(const WorkingCopy& stored) {
        copy_ = stored;
        general_.load();
        advanced_.load();
    }
    // Saving the general page and then the advanced page writes both halves of the block into
    // copy_.
    void save() {
        general_.save();
        advanced_.save();
    }

    // Members are initialised in declaration order. folder_ therefore exists before advanced_ is
    // built from folder_.path(), and copy_ exists before both pages take it.
    QTemporaryDir folder_;
    WorkingCopy copy_{kCommunicator, 0};
    CommunicatorGeneralPage general_{copy_, copy_};
    CommunicatorAdvancedPage advanced_{copy_, copy_, catalog::SettingsFile(folder_.path())};
};

// What an operator does: replaces the box's text by typing, key by key
// (characters outside ASCII as the key events of a keyboard layout that has them).
template <typename Box> void type(Box& box, const char* text) {
    // Selecting all first makes the typed keys replace the box's text instead of adding to it.
    box.selectAll();
    for (const QChar c : QString::fromUtf8(text)) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(&box, c.toLatin1());
            continue;
        }
        // keyClick takes only a Latin-1 char. A non-ASCII character is therefore sent as a press
        // and release pair with an unknown key code, whose event text carries the character.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(&box, &press);
        QApplication::sendEvent(&box, &release);
    }
}
void tick(QCheckBox& box) {
    // Clicking only when unchecked makes this set the box rather than toggle it, so a case ticks
    // regardless of the loaded state.
    if (!box.isChecked()) box.click();
}

struct SettingCase {
    const char* setting;
    std::function<void(CommunicatorGeneralPage&, CommunicatorAdvancedPage&)> edit;
    int address;
    // Bytes are compared from address onward for stored.size() bytes. Texts include their zero
    // padding up to the field length.
    Bytes stored; // as the panel keeps it
};

using G = CommunicatorGeneralPage;
using A = CommunicatorAdvancedPage;

// One value per setting, typed or picked, and its bytes as the memory map of
// the communicator describes them.
const std::vector<SettingCase>& settingCases() {
    // Built once and shared by several tests. Each entry edits one control and gives the exact
    // bytes its save should produce.
    static const std::vector<SettingCase> cases{
        {"chip 1 APN", [](G& g, A&) { type(*g.chip(0).apn, "zap.vivo.com.br"); }, 0,
         fieldBytes("zap.vivo.com.br", 30)},
        {"chip 1 Login", [](G& g, A&) { type(*g.chip(0).login, "vivo"); }, 30, fieldBytes("vivo", 20)},
        {"chip 1 Senha", [](G& g, A&) { type(*g.chip(0).password, "s3nha"); }, 50, fieldBytes("s3nha", 20)},
        {"chip 1 PIN", [](G& g, A&) { type(*g.chip(0).pin, "1234"); }, 70, {'1', '2', '3', '4', 0}},
        {"chip 2 APN", [](G& g, A&) { type(*g.chip(1).apn, "claro.com.br"); }, 75,
         fieldBytes("claro.com.br", 30)},
        {"chip 2 Login", [](G& g, A&) { type(*g.chip(1).login, "claro"); }, 105, fieldBytes("claro", 20)},
        {"chip 2 Senha", [](G& g, A&) { type(*g.chip(1).password, "x"); }, 125, fieldBytes("x", 20)},
        {"chip 2 PIN", [](G& g, A&) { type(*g.chip(1).pin, "0907"); }, 145, {'0', '9', '0', '7', 0}},
        {"Utilizar Sim Card 1", [](G& g, A&) { tick(*g.chip(0).use); }, 150, {0x01}},
        {"Utilizar Sim Card 2", [](G& g, A&) { tick(*g.chip(1).use); }, 150, {0x02}},
        {"IP 1/DNS", [](G& g, A&) { type(*g.server(0).name, "monitor.example.com"); }, 151,
         fieldBytes("monitor.example.com", 40)},
        {"Porta 1", [](G& g, A&) { type(*g.server(0).port, "10001"); }, 191, {'1', '0', '0', '0', '1'}},
        {"IP 2/DNS", [](G& g, A&) { type(*g.server(1).name, "10.0.0.2"); }, 196, fieldBytes("10.0.0.2", 40)},
        {"Porta 2", [](G& g, A&) { type(*g.server(1).port, "9009"); }, 236, {'9', '0', '0', '9', 0}},
        {"Conta Enviada: Módulo", [](G& g, A&) { g.sentAccount().button(1).click(); }, 241, {2}},
        {"Teste de link", [](G& g, A&) { type(g.linkTest(), "7"); }, 242, {7}},
        {"Conta", [](G& g, A&) { type(g.accountBox(), "b2c4"); }, 243, {'B', '2', 'C', '4', 0}},
        {"Reporte de eventos: Duplo", [](G& g, A&) { g.reporting().button(3).click(); }, 248, {4}},
        {"PGM: Retensão", [](G&, A& a) { a.pgmMode().button(2).click(); }, 249, {2}},
        {"PGM Tempo", [](G&, A& a) { type(a.pgmTime(), "10"); }, 250, {10}},
        {"Entrada: Habilitada", [](G&, A& a) { a.input().button(1).click(); }, 251, {1}},
        {"Número da Zona", [](G&, A& a) { type(a.zoneNumber(), "07"); }, 252, {'0', '7'}},
        {"Associar Entrada a PGM: SIM", [](G&, A& a) { a.inputToPgm().button(1).click(); }, 254, {1}},
        {"Evento ativação",
         [](G&, A& a) { type(a.activationEvent(), "1b3f"); },
         255,
         {'1', 'B', '3', 'F', 0}},
        {"Evento Restauração", [](G&, A& a) { type(a.restorationEvent(), "E"); }, 260, {'E', 0, 0, 0, 0}},
        {"Aguardar Pausa PABX: SIM", [](G&, A& a) { a.pabxPause().button(1).click(); }, 265, {1}},
        {"Tempo Espera PABX", [](G&, A& a) { type(a.pabxWaitTime(), "4"); }, 266, {4}},
        {"Supervisionar Linha Telefônica: SIM",
         [](G&, A& a) { a.lineSupervision().button(1).click(); },
         267,
         {1}},
        {"Senha Conexão Remota",
         [](G&, A& a) {
             // The password is only stored when typed into both boxes. "102938" packs as 1,A / 2,9
             // / 3,8, which gives {0x1A,0x29,0x38} at 268..270.
             type(a.passwordBox(), "102938");
             type(a.confirmationBox(), "102938");
         },
         268,
         {0x1A, 0x29, 0x38}},
    };
    return cases;
}

TEST_F(CommunicatorPages, everySetting_typedIntoItsControl_isStoredAtItsAddressAndNothingElseChanges) {
    // The baseline is the result of saving an empty copy, not the empty copy itself. Whatever a
    // save writes with no edits is then excluded from each case's comparison.
    WorkingCopy empty(kCommunicator, 0);
    open(empty);
    save();
    const WorkingCopy untouched = copy_;
    for (const SettingCase& c : settingCases()) {
        // Each case reopens the same baseline, so edits from an earlier case never leak into the
        // next.
        open(untouched);
        QSignalSpy generalChanged(&general_, &ConfigurationPage::changed);
        QSignalSpy advancedChanged(&advanced_, &ConfigurationPage::changed);
        c.edit(general_, advanced_);
        // At least one page must report the edit. Which page it is depends on the setting.
        EXPECT_GT(generalChanged.count() + advancedChanged.count(), 0) << c.setting;
        save();
        // end is one past the setting's last byte. For "Porta 1", 191 + 5 = 196.
        const int end = c.address + static_cast<int>(c.stored.size());
        EXPECT_EQ(bytesAt(copy_, c.address, end - c.address), c.stored) << c.setting;
        // The whole 512-byte memory is checked, including bytes past the block, so a save that
        // writes outside its field fails here.
        for (int address = 0; address < kMemoryEnd; ++address) {
            if (address < c.address || address >= end) {
                ASSERT_EQ(copy_.byte(address), untouched.byte(address)) << c.setting << " at " << address;
            }
        }
    }
}

TEST_F(CommunicatorPages, save_buildsTheWholeBlockFromZeroAndKeepsTheRestOfTheMemory) {
    WorkingCopy junk(kCommunicator, 0);
    for (int address = 0; address < kMemoryEnd; ++address)
        junk.setByte(address, address < kBlockEnd ? 0xFF : static_cast<std::uint8_t>(address * 7));
    open(junk);
    Bytes expected(kBlockEnd, 0);
    for (const SettingCase& c : settingCases()) {
        c.edit(general_, advanced_);
        for (std::size_t i = 0; i < c.stored.size(); ++i)
            expected[static_cast<std::size_t>(c.address) + i] |= c.stored[i];
    }
    save();
    // Bytes no setting touches must be 0 in the expected block. Any of the junk 0xFF left behind
    // by the save fails the comparison.
    EXPECT_EQ(bytesAt(copy_, 0, kBlockEnd), expected);
    for (int address = kBlockEnd; address < kMemoryEnd; ++address)
        ASSERT_EQ(copy_.byte(address), junk.byte(address)) << address;
}

// A block with every field in use, texts filling their fields without a
// terminating zero, and data beyond the block.
WorkingCopy fullImage() {
    // Texts are written to the full length of their fields, with no zero after them, so loading
    // must stop at the field's end rather than at a terminator.
    WorkingCopy copy(kCommunicator, 0);
    putText(copy, 0, "apn.of.chip.one.thirty.chars.x");
    putText(copy, 30, "login-of-chip-one-20");
    putText(copy, 50, "pass");
    putText(copy, 70, "0001");
    putText(copy, 75, "apn2");
    putText(copy, 105, "user2");
    putText(copy, 125, "password-of-chip-two");
    putText(copy, 145, "9876");
    // 0x03 sets both chip flags, so both "use" boxes load checked.
    copy.setByte(150, 0x03);
    // The host name is 40 characters from 151, so its last byte, 's', sits at 190 with no room for
    // a terminator.
    putText(copy, 151, "a-host-name-of-forty-characters.examples");
    putText(copy, 191, "65535");
    putText(copy, 196, "192.168.1.200");
    putText(copy, 236, "1024");
    // At 241 and 242: sent account 1 and link test 10.
    putBytes(copy, 241, {1, 10});
    putText(copy, 243, "FFFF");
    // At 248..251: reporting 3, PGM mode 1, PGM time 5 and input 1.
    putBytes(copy, 248, {3, 1, 5, 1});
    putText(copy, 252, "48");
    copy.setByte(254, 1);
    putText(copy, 255, "CDEF");
    putText(copy, 260, "0B");
    // At 265..270: PABX pause 1, wait time 9 and line supervision 1, then the password bytes
    // 0x65,0x4A,0x21. These read as 6,5 / 4,0 / 2,1, which is "654021".
    putBytes(copy, 265, {1, 9, 1, 0x65, 0x4A, 0x21});
    for (int address = kBlockEnd; address < kMemoryEnd; ++address)
        copy.setByte(address, static_cast<std::uint8_t>(address));
    return copy;
}

TEST_F(CommunicatorPages, loadThenSave_keepsAFullImageByteForByte_withTheAdvancedGroupsHidden) {
    // With the advanced groups hidden, the test checks that their settings are still loaded and
    // saved back unchanged.
    writeSettings("[Interface]\nAvancado=0\n");
    const WorkingCopy stored = fullImage();
    // This guards the image itself: the host name must fill its field so the round trip exercises
    // a text without a terminator.
    ASSERT_EQ(stored.byte(190), 's') << "the host name fills its 40 bytes";
    open(stored);
    EXPECT_TRUE(advanced_.inputGroup().isHidden());
    EXPECT_EQ(advanced_.password(), QStringLiteral("654021"));
    EXPECT_EQ(general_.server(0).port->value(), 65535);
    save();
    // Rebuilt images are compared, so the whole retained memory must match byte for byte after
    // load and save.
    EXPECT_EQ(copy_.rebuildImage(), stored.rebuildImage());
}

TEST_F(CommunicatorPages, avancadoOfTheSettingsFile_showsTheInputAndLineGroups) {
    const struct {
        const char* settings;
        bool shown;
    } cases[]{{"", false},
              {"[Interface]\nAvancado=1\n", true},
              {"[Interface]\nAvancado=0\n", false},
              {"[interface]\navancado=true\n", true},
              {"[Interface]\nLinguagem=ESP\n", false}};
    for (const auto& c : cases) {
        writeSettings(c.settings);
        open(WorkingCopy(kCommunicator, 0));
        // Both groups follow the same setting, and each is hidden and disabled together.
        for (const QGroupBox* group : {&advanced_.inputGroup(), &advanced_.lineGroup()}) {
            EXPECT_EQ(!group->isHidden(), c.shown) << c.settings << group->title().toStdString();
            EXPECT_EQ(group->isEnabled(), c.shown) << c.settings << group->title().toStdString();
        }
    }
}

TEST_F(CommunicatorPages, storedValues_showInTheControls) {
    open(fullImage());
    EXPECT_EQ(general_.chip(0).apn->text(), QStringLiteral("apn.of.chip.one.thirty.chars.x"));
    EXPECT_EQ(general_.chip(1).pin->text(), QStringLiteral("9876"));
    EXPECT_TRUE(general_.chip(0).use->isChecked());
    EXPECT_TRUE(general_.chip(1).use->isChecked());
    EXPECT_EQ(general_.server(1).name->text(), QStringLiteral("192.168.1.200"));
    EXPECT_EQ(general_.server(1).port->value(), 1024);
    // The stored value 1 at 241 checks the first button, and value 3 at 248 checks the third.
    EXPECT_TRUE(general_.sentAccount().button(0).isChecked());
    EXPECT_EQ(general_.linkTest().value(), 10);
    EXPECT_EQ(general_.account(), QStringLiteral("FFFF"));
    EXPECT_TRUE(general_.reporting().button(2).isChecked());
    // The PGM and input choices check the button whose index equals the stored value, so value 1
    // checks button(1).
    EXPECT_TRUE(advanced_.pgmMode().button(1).isChecked());
    EXPECT_EQ(advanced_.pgmTime().value(), 5);
    EXPECT_TRUE(advanced_.input().button(1).isChecked());
    EXPECT_EQ(advanced_.zoneNumber().text(), QStringLiteral("48"));
    EXPECT_EQ(advanced_.activationEvent().text(), QStringLiteral("CDEF"));
    EXPECT_EQ(advanced_.restorationEvent().text(), QStringLiteral("0B"));
    EXPECT_TRUE(advanced_.pabxPause().button(1).isChecked());
    EXPECT_EQ(advanced_.pabxWaitTime().value(), 9);
    EXPECT_TRUE(advanced_.lineSupervision().button(1).isChecked());
}

TEST_F(CommunicatorPages, choicesWithoutAButtonForTheStoredValue_showNoneAndStoreTheirDefault) {
    WorkingCopy stored(kCommunicator, 0);
    const struct {
        const char* choice;
        int address;
        std::uint8_t saved; // no button chosen
    } cases[]{{"Conta Enviada:", 241, 0},
              {"Reporte de eventos", 248, 1},
              {"PGM", 249, 0},
              {"Entrada", 251, 0},
              {"Associar Entrada a PGM", 254, 0},
              {"Aguardar Pausa PABX", 265, 0},
              {"Supervisionar Linha Telefônica", 267, 0}};
    for (const auto& c : cases)
        stored.setByte(c.address, 7);
    open(stored);
    for (ChoiceButtons* choice :
         {&general_.sentAccount(), &general_.reporting(), &advanced_.pgmMode(), &advanced_.input(),
          &advanced_.inputToPgm(), &advanced_.pabxPause(), &advanced_.lineSupervision()})
        EXPECT_FALSE(choice->chosen().has_value());
    // After the save, each choice without a button writes the default listed in its case.
    // Reporting writes 1, and every other choice writes 0.
    save();
    for (const auto& c : cases)
        EXPECT_EQ(copy_.byte(c.address), c.saved) << c.choice;
}

TEST_F(CommunicatorPages, ports_readTheirDigitsAndShowWithinTheBoxRange) {
    const struct {
        Bytes stored;
        int shown;
    } cases[]{{{'9', '0', '0', '9', 0}, 9009},
              {{0, 0, 0, 0, 0}, 1024},
              {{'1', 'a', '2', 0, '3'}, 1024}, // digits 1, 2, 3: 123
              {{'2', '0', 'x', '0', '0'}, 2000},
              {{'9', '9', '9', '9', '9'}, 34463}}; // 99999 keeps its low 16 bits
    for (const auto& c : cases) {
        WorkingCopy stored(kCommunicator, 0);
        putBytes(stored, 191, c.stored);
        open(stored);
        EXPECT_EQ(general_.server(0).port->value(), c.shown) << c.shown;
    }
}

TEST_F(CommunicatorPages, boxes_refuseWhatTheirFieldCannotStore) {
    open(WorkingCopy(kCommunicator, 0));
    const struct {
        const char* box;
        QLineEdit* edit;
        const char* typed;
        const char* shown;
    } texts[]{{"PIN", general_.chip(0).pin, "12a345", "1234"},
              {"Conta", &general_.accountBox(), "1b2g34", "1B23"},
              {"Número da Zona", &advanced_.zoneNumber(), "4x56", "45"},
              {"Senha", &advanced_.passwordBox(), "12ab34567", "123456"},
              {"Evento ativação", &advanced_.activationEvent(), "a9bcde", "9BCD"},
              {"APN", general_.chip(0).apn, "net\u4e2d", "net"},
              {"IP 1/DNS", general_.server(0).name, "host\u00e7", "host\u00e7"}};
    for (const auto& t : texts) {
        // Each box drops the keys its field cannot hold and stops at the field's length. "1b2g34"
        // in Conta loses the 'g', is shown in upper case and ends at four characters, giving
        // "1B23".
        type(*t.edit, t.typed);
        EXPECT_EQ(t.edit->text(), QString::fromUtf8(t.shown)) << t.box;
    }
    // A port above 65535 is refused whole, never cut to its first digits:
    // the box keeps the port it showed and is marked.
    const struct {
        const char* box;
        QSpinBox* spin;
        const char* typed;
        int value;
        bool refused;
    } numbers[]{{"Porta 1", general_.server(0).port, "70000", 1024, true},
                {"Teste de link", &general_.linkTest(), "11", 1, true},
                {"PGM Tempo", &advanced_.pgmTime(), "0", 1, false},
                {"Tempo Espera PABX", &advanced_.pabxWaitTime(), "12", 1, true}};
    for (const auto& n : numbers) {
        type(*n.spin, n.typed);
        EXPECT_EQ(n.spin->value(), n.value) << n.box;
        EXPECT_EQ(showsRefused(*n.spin), n.refused) << n.box;
    }
    EXPECT_EQ(general_.server(0).port->minimum(), 1024);
    EXPECT_EQ(general_.server(0).port->maximum(), 65535);
}

TEST_F(CommunicatorPages, eventBoxes_takeOnlyTheirKeysAndShowUpperCase) {
    open(WorkingCopy(kCommunicator, 0));
    for (QLineEdit* box : {&advanced_.activationEvent(), &advanced_.restorationEvent()}) {
        // '1' is taken and 'g' is dropped.
        QTest::keyClicks(box, QStringLiteral("1g"));
        QTest::keyClick(box, Qt::Key_B);
        QTest::keyClick(box, Qt::Key_Backspace); // discarded like every other key outside the set
        // '-' and the space are dropped, and 'f' is taken and shown as 'F', leaving "1BF".
        QTest::keyClicks(box, QStringLiteral("- f"));
        EXPECT_EQ(box->text(), QStringLiteral("1BF"));
    }
    for (const char* key : {"0", "9", "B", "F", "b", "f"})
        EXPECT_TRUE(acceptsEventKey(QChar::fromLatin1(*key))) << key;
    // Letters outside B..F, control keys and punctuation are all refused by the same check the
    // boxes use.
    for (const char* key : {"A", "a", "G", "g", "\b", " ", "/"})
        EXPECT_FALSE(acceptsEventKey(QChar::fromLatin1(*key))) << key;
}

TEST_F(CommunicatorPages, secrets_areShownMasked) {
    open(fullImage());
    for (const QLineEdit* box :
         {general_.chip(0).password, general_.chip(0).pin, general_.chip(1).password, general_.chip(1).pin,
          &advanced_.passwordBox(), &advanced_.confirmationBox()})
        EXPECT_EQ(box->echoMode(), QLineEdit::Password) << box->text().toStdString();
}

TEST_F(CommunicatorPages, aNewInstallation_showsTheDefaultPortsReportingLinkTestAndPulseTime) {
    WorkingCopy fresh(kCommunicator, 0);
    // The page is loaded from the default configuration for the model, extracted into an empty
    // working copy, just as a new installation would do.
    fresh.extractFrom(defaultConfiguration(kCommunicator, {}));
    open(fresh);
    EXPECT_EQ(general_.server(0).port->value(), 9009);
    EXPECT_EQ(general_.server(1).port->value(), 9009);
    EXPECT_TRUE(general_.reporting().button(0).isChecked());
    EXPECT_EQ(general_.linkTest().value(), 1);
    EXPECT_EQ(advanced_.pgmTime().value(), 1);
}

using Controls = std::vector<const QWidget*>;

// Returns the first count buttons of a choice. The count has to match the buttons the page
// actually creates for that choice.
Controls choiceButtons(const ChoiceButtons& choice, std::size_t count) {
    Controls buttons;
    for (std::size_t i = 0; i < count; ++i)
        buttons.push_back(&choice.button(i));
    return buttons;
}

// The control of every setting of both pages.
Controls settingControls(const G& g, const A& a) {
    Controls all;
    // Each of the two indexes gives one chip's five controls plus the name and port of the server
    // with the same index.
    for (std::size_t i = 0; i < 2; ++i) {
        const G::ChipControls& chip = g.chip(i);
        all.insert(all.end(), {chip.use, chip.apn, chip.login, chip.password, chip.pin, g.server(i).name,
                               g.server(i).port});
    }
    all.insert(all.end(),
               {&g.linkTest(), &g.accountBox(), &a.pgmTime(), &a.zoneNumber(), &a.activationEvent(),
                &a.restorationEvent(), &a.pabxWaitTime(), &a.passwordBox(), &a.confirmationBox()});
    // Each choice adds all of its buttons, with these counts, so the colour check covers every
    // button.
    for (const auto& [choice, count] : {std::pair{&g.sentAccount(), 2},
                                        {&g.reporting(), 4},
                                        {&a.pgmMode(), 3},
                                        {&a.input(), 2},
                                        {&a.inputToPgm(), 2},
                                        {&a.pabxPause(), 2},
                                        {&a.lineSupervision(), 2}}) {
        const Controls buttons = choiceButtons(*choice, static_cast<std::size_t>(count));
        all.insert(all.end(), buttons.begin(), buttons.end());
    }
    return all;
}

// The backup viewer: the controls of a setting that differs from the
// reference are red, every other control stays dark blue.
TEST(CommunicatorPageMarking, onlyTheControlsOfTheDifferingSettingAreRed) {
    // The reference is passed as the second argument to each page, and the edited copy differs
    // from it in exactly one byte.
    const WorkingCopy reference = fullImage();
    const struct {
        const char* setting;
        int address;
        std::uint8_t value;
        std::function<Controls(const G&, const A&)> marked;
    } cases[]{
        {"chip 1 APN", 3, 'X', [](const G& g, const A&) { return Controls{g.chip(0).apn}; }},
        {"chip 2 PIN", 146, '5', [](const G& g, const A&) { return Controls{g.chip(1).pin}; }},
        {"Utilizar Sim Card 2", 150, 0x01, [](const G& g, const A&) { return Controls{g.chip(1).use}; }},
        {"Porta 2", 237, '1', [](const G& g, const A&) { return Controls{g.server(1).port}; }},
        {"Reporte de eventos", 248, 4, [](const G& g, const A&) { return choiceButtons(g.reporting(), 4); }},
        {"Número da Zona", 253, '9', [](const G&, const A& a) { return Controls{&a.zoneNumber()}; }},
        {"Tempo Espera PABX", 266, 2, [](const G&, const A& a) { return Controls{&a.pabxWaitTime()}; }},
        {"Senha", 270, 0x29,
         [](const G&, const A& a) {
             return Controls{&a.passwordBox(), &a.confirmationBox()};
         }},
    };
    for (const auto& c : cases) {
        WorkingCopy copy = reference;
        // One byte is changed within one setting's field. At 150, 0x03 becomes 0x01, so only chip
        // 2's flag differs.
        copy.setByte(c.address, c.value);
        // The folder holds no settings file, so the advanced groups stay hidden. Their controls
        // are still coloured against the reference.
        QTemporaryDir folder;
        CommunicatorGeneralPage general(copy, reference);
        CommunicatorAdvancedPage advanced(copy, reference, catalog::SettingsFile(folder.path()));
        // Marking is switched on before load, so the colours are applied as the values load.
        general.setMarking(true);
        advanced.setMarking(true);
        general.load();
        advanced.load();
        const Controls marked = c.marked(general, advanced);
        for (const QWidget* control : settingControls(general, advanced)) {
            // A control is expected red only if it appears in the case's list. All buttons of a
            // differing choice, and both password boxes, count as marked.
            const bool expectRed = std::ranges::find(marked, control) != marked.end();
            EXPECT_EQ(controlColour(*control), expectRed ? kMarkedRed : kUnmarkedBlue)
                << c.setting << ": " << control->metaObject()->className();
        }
    }
}

class CommunicatorEditor : public EditorFixture {};

// Bytes a panel left after a text's end, in the unused bits of the chip flags,
// in the PIN's fifth byte, after a port's digits or in a choice without a
// button: the editor's save gives them back as zeros.
TEST_F(CommunicatorEditor, save_clearsWhatNoSettingShows) {
    WorkingCopy copy(kCommunicator, 0);
    for (int address = 0; address < kMemoryEnd; ++address)
        copy.setByte(address, address < kBlockEnd ? 0 : static_cast<std::uint8_t>(address));
    // A zero ends "abc", and the two 0xFF after it are leftovers that the save must turn into zero
    // padding.
    putBytes(copy, 0, {'a', 'b', 'c', 0, 0xFF, 0xFF});
    putBytes(copy, 70, {'1', '2', '3', '4', 0xFF});
    // 0xFD has bit 0x01 set and bit 0x02 clear, so only chip 1 is in use. Saving keeps just that
    // flag and stores 0x01.
    copy.setByte(150, 0xFD);
    putBytes(copy, 191, {'9', '0', '0', '9', 'x'});
    copy.setByte(241, 9);
    putBytes(copy, 243, {'1', '2', '3', '4', 0xFF});
    // The zone field holds '7' and then 0xFF. After the save it reads '0','7'.
    putBytes(copy, 252, {'7', 0xFF});
    putBytes(copy, 268, {0x12, 0x34, 0x56});
    TFrameProgramacao editor(data(), copy, copy);
    editor.setClient(kClient);
    // The frame is initialised before its pages are loaded, and salvaPaginas then saves every
    // loaded page into copy.
    editor.iniciaFrame();
    editor.carregaPaginas(kAllPages);

    ASSERT_TRUE(editor.salvaPaginas());

    const struct {
        int address;
        Bytes stored;
    } fields[]{{0, fieldBytes("abc", 30)},
               {70, {'1', '2', '3', '4', 0}},
               {150, {0x01}},
               {191, {'9', '0', '0', '9', 0}},
               {241, {0}},
               {243, {'1', '2', '3', '4', 0}},
               {252, {'0', '7'}},
               {268, {0x12, 0x34, 0x56}}};
    for (const auto& f : fields)
        EXPECT_EQ(bytesAt(copy, f.address, static_cast<int>(f.stored.size())), f.stored) << f.address;
    for (int address = kBlockEnd; address < kMemoryEnd; ++address)
        ASSERT_EQ(copy.byte(address), static_cast<std::uint8_t>(address)) << address;
}

} // namespace
} // namespace vxp::editor
