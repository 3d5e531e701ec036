/*
 * Drives the whole programming frame against a real database. SetUp stores one version of a model
 * 24 panel with known passwords and a zone bit. Each test opens a TFrameProgramacao over a
 * WorkingCopy, edits cells through the zone and password table models, and checks what is stored
 * or how cells are coloured. openEditor calls iniciaFrame, then optionally desabilitaEdicao,
 * lerConfiguracoes, carregaPaginas, setMarking and clearChangedFlags in that order, so pages fill
 * from the chosen version and start unchanged. Colouring compares against a second WorkingCopy
 * passed as reference, and expectMarks checks a whole grid for at most one red cell.
 */
#include "control_colour.h"
#include "db/configuration_store.h"
#include "editor/core/password_code.h"
#include "editor/frame/programming_frame.h"
#include "editor/passwords/passwords_page.h"
#include "editor/zones/zones_page.h"
#include "editor_fixture.h"

#include <QColor>
#include <QTabWidget>

namespace vxp::editor {
namespace {

constexpr catalog::ModelCode kModel = 24;
constexpr int kTypeColumn = 3;
constexpr int kPasswordColumn = 1;
// Zone number counted from 1; grid rows and map bits count from 0, so it is used as kChangedZone -
// 1 there.
constexpr int kChangedZone = 3;
constexpr int kChangedUserRow = 5; // user 01, slot 2

class EditorWidgets : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();

        // Every copy in this file uses firmware byte 0x50, so stored, edited and reopened copies
        // can be compared whole.
        WorkingCopy stored(kModel, 0x50);
        // Slot 1 holds 1234, which the repeated-password test types again into another slot.
        writePassword(stored, passwordSlotAddress(1), QStringLiteral("1234"));
        writePassword(stored, passwordSlotAddress(63), QStringLiteral("5678"));
        writePassword(stored, passwordSlotAddress(64), QStringLiteral("246810"));
        // Sets bit kChangedZone - 1 (bit 2 for zone 3) of the map addressed from 256.
        stored.setMapBit(256, kChangedZone - 1, true);
        // Zone-wide controls inside their ranges, so that saving keeps them.
        stored.setByte(554, 3);
        stored.setByte(563, 20);
        // As the pages save it (zero fields brought into their ranges), so
        // that a save changes only what was edited.
        {
            // The frame is given stored as both copy and reference, and it goes out of scope
            // before the image is rebuilt; ASSERT_TRUE stops SetUp if any page refuses to save.
            TFrameProgramacao pages(data(), stored, stored);
            pages.iniciaFrame();
            pages.carregaPaginas(kAllPages);
            ASSERT_TRUE(pages.salvaPaginas());
        }
        // storedImage_ is the baseline the first test patches byte by byte. The version code from
        // salvarConfiguracoes must be positive before comments are attached to that version.
        storedImage_ = stored.rebuildImage();
        firstVersion_ = db::salvarConfiguracoes(data(), kClient, storedImage_).code;
        ASSERT_GT(firstVersion_, 0);
        ASSERT_TRUE(db::salvarComentarios(data(), kClient, firstVersion_, true, comments_).saved);
    }

    // Unlike EditorFixture::openEditor, this one reads a stored version into the pages (0 yields
    // the latest, as the first test's version() check shows) and can open read-only.
    // desabilitaEdicao runs before the pages load, and marking is switched on only for read-only
    // viewers.
    std::unique_ptr<TFrameProgramacao> openEditor(WorkingCopy& copy, const WorkingCopy& reference,
                                                  int version, bool readOnly) {
        auto frame = std::make_unique<TFrameProgramacao>(data(), copy, reference);
        frame->setClient(kClient);
        frame->setMessageSink([this](const QString& message) { messages_ << message; });
        frame->iniciaFrame();
        if (readOnly) frame->desabilitaEdicao();
        frame->lerConfiguracoes(version);
        frame->carregaPaginas(kAllPages);
        frame->setMarking(readOnly);
        // Cleared last so that loading does not count as an edit; the tests expect
        // configurationChanged to start false.
        frame->clearChangedFlags();
        return frame;
    }

    QByteArray storedImage_;
    int firstVersion_ = 0;
    const QStringList comments_{QStringLiteral("Sirene nova"), QStringLiteral("Zona 3 revista")};
};

// The template keyword is required because value is a member template called on a dependent type.
template <typename Model> QColor foreground(const Model& model, int row, int column) {
    return model.data(model.index(row, column), Qt::ForegroundRole).template value<QColor>();
}

// Every cell red exactly where expected (row, column), dark blue elsewhere.
template <typename Model> void expectMarks(const Model& model, std::pair<int, int> redCell) {
    // Passing {-1, -1} requires every cell to be blue, since no cell has that position.
    for (int r = 0; r < model.rowCount(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            EXPECT_EQ(foreground(model, r, c), std::make_pair(r, c) == redCell ? kMarkedRed : kUnmarkedBlue)
                << "row " << r << " column " << c;
}

// Sets zone 3's type to 1 and user 01's password to 4321, then saves. The stored image must equal
// the baseline with exactly two changes: bit 2 of byte 328 set, and the bytes of slot 2 replaced
// by encodePassword's output. The first version's comments must carry over to the new version, and
// reopening from the database must give a copy equal to the edited one.
TEST_F(EditorWidgets, editedZoneTypeAndPassword_storeANewVersionChangingOnlyTheirBits) {
    WorkingCopy copy(kModel, 0x50);
    auto editor = openEditor(copy, copy, 0, false);
    ASSERT_EQ(editor->version(), firstVersion_);
    EXPECT_FALSE(editor->configurationChanged());
    // The zones page must be one of the pager's tabs; indexOf returns -1 otherwise.
    EXPECT_GE(editor->pager().indexOf(&editor->zonesPage()), 0);

    ZoneTableModel& zones = editor->zonesPage().grid();
    PasswordTableModel& passwords = editor->passwordsPage()->grid();
    ASSERT_TRUE(zones.setData(zones.index(kChangedZone - 1, kTypeColumn), 1, Qt::EditRole)); // "Temporizada"
    ASSERT_TRUE(passwords.setData(passwords.index(kChangedUserRow - 1, kPasswordColumn),
                                  QStringLiteral("4321"), Qt::EditRole));
    EXPECT_TRUE(editor->configurationChanged());
    editor->commitPendingEdits();
    ASSERT_TRUE(editor->salvaPaginas());
    editor->salvarConfiguracoes();
    EXPECT_FALSE(editor->configurationChanged());

    const db::StoredConfiguration current = db::lerConfiguracoes(data(), kClient, 0);
    ASSERT_GT(current.version, firstVersion_);
    EXPECT_EQ(editor->version(), current.version);
    EXPECT_EQ(db::lerComentarios(data(), current.version), comments_);

    QByteArray expected = storedImage_;
    // Shift binds tighter than |, so this sets bit kChangedZone - 1 of byte 328; for zone 3 that
    // is 1 << 2 = 0x04.
    expected[328] = static_cast<char>(expected[328] | 1 << (kChangedZone - 1));
    const PasswordBytes user01 = encodePassword(QStringLiteral("4321"));
    // Row kChangedUserRow (5) is slot 2, so kPasswordBytes encoded bytes overwrite the image from
    // passwordSlotAddress(2).
    for (int i = 0; i < kPasswordBytes; ++i)
        expected[passwordSlotAddress(2) + i] = static_cast<char>(user01[static_cast<std::size_t>(i)]);
    EXPECT_EQ(current.image, expected);

    WorkingCopy reloaded(kModel, 0x50);
    auto again = openEditor(reloaded, reloaded, 0, false);
    EXPECT_EQ(reloaded, copy);
    // The type entered as 1 in the grid must read back as ZoneType::Timed after the round trip
    // through the database.
    EXPECT_EQ(again->zonesPage().grid().shownRow(kChangedZone).type, ZoneType::Timed);
}

// Typing slot 1's 1234 into user 01's row makes salvaPaginas fail with exactly one message that
// names the repeated password, and the copy must still equal its state before the save.
TEST_F(EditorWidgets, repeatedPassword_stopsTheSaveAndLeavesTheCopy) {
    WorkingCopy copy(kModel, 0x50);
    auto editor = openEditor(copy, copy, 0, false);
    const WorkingCopy before = copy;
    PasswordTableModel& passwords = editor->passwordsPage()->grid();
    ASSERT_TRUE(passwords.setData(passwords.index(kChangedUserRow - 1, kPasswordColumn),
                                  QStringLiteral("1234"), Qt::EditRole));
    EXPECT_FALSE(editor->salvaPaginas());
    ASSERT_EQ(messages_.size(), 1);
    EXPECT_TRUE(messages_.front().contains(u"1234"));
    EXPECT_EQ(copy, before);
}

// Saves an edited version, then opens a read-only viewer over a fresh copy with the edited copy as
// reference. Reading that same version gives no red cell, and cells refuse edits both by flags and
// through setData.
TEST_F(EditorWidgets, readOnlyViewer_drawsEqualVersionBlueAndDifferingCellsRed) {
    WorkingCopy current(kModel, 0x50);
    auto editor = openEditor(current, current, 0, false);
    ZoneTableModel& zones = editor->zonesPage().grid();
    PasswordTableModel& passwords = editor->passwordsPage()->grid();
    ASSERT_TRUE(zones.setData(zones.index(kChangedZone - 1, kTypeColumn), 1, Qt::EditRole));
    ASSERT_TRUE(passwords.setData(passwords.index(kChangedUserRow - 1, kPasswordColumn),
                                  QStringLiteral("4321"), Qt::EditRole));
    ASSERT_TRUE(editor->salvaPaginas());
    editor->salvarConfiguracoes();

    WorkingCopy backup(kModel, 0x50);
    auto viewer = openEditor(backup, current, editor->version(), true);
    EXPECT_TRUE(viewer->isReadOnly());
    ZoneTableModel& shownZones = viewer->zonesPage().grid();
    PasswordTableModel& shownPasswords = viewer->passwordsPage()->grid();
    expectMarks(shownZones, {-1, -1});
    expectMarks(shownPasswords, {-1, -1});
    EXPECT_FALSE(shownZones.flags(shownZones.index(0, kTypeColumn)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(shownZones.setData(shownZones.index(0, kTypeColumn), 1, Qt::EditRole));

    // The older version is read into the same viewer while the reference stays the edited copy, so
    // exactly the two edited cells turn red.
    viewer->lerConfiguracoes(firstVersion_);
    viewer->carregaPaginas(kAllPages);
    expectMarks(shownZones, {kChangedZone - 1, kTypeColumn});
    expectMarks(shownPasswords, {kChangedUserRow - 1, kPasswordColumn});
}

} // namespace
} // namespace vxp::editor
