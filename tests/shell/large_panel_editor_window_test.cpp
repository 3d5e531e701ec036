// The large panel's editor through the real main window against the simulated
// panel: users added and removed, a zone, a PGM schedule cell and the patrol
// interval edited, saved, the "Senhas" page sent and then everything. The
// panel then differs from what was downloaded only where those edits and the
// user list live.
#include "main_window_fixture.h"

#include "catalog/language.h"
#include "editor/core/working_copy.h"
#include "editor/patrol/patrol_page.h"
#include "editor/pgm_schedule/pgm_schedule_page.h"
#include "editor/users/users_add_dialog.h"
#include "editor/users/users_page.h"
#include "editor/users/users_remove_dialog.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>

namespace vxp::shell {
namespace {

using namespace window_test;

// Size of the whole rebuilt memory image: `downloaded_` must have exactly this many bytes, and
// only this many bytes of the simulator's dump are compared.
constexpr int kImageSize = 254241;

// Bounds are inclusive at both ends, so a two-byte area like {3866, 3867} covers both addresses.
struct Area {
    int first;
    int last;
};

// Where the users live: the password list, its count, the stamp bytes, and
// every per-user map and the expiry hours.
const Area kUserAreas[]{{8960, 29439},  {3866, 3867},   {241048, 245143}, {29440, 33535},
                        {33536, 35071}, {35072, 43263}, {43264, 44799},   {253728, 254239}};

// True when the address lies in any user area, so a difference there is expected after users are
// added and removed. Bytes outside these areas may differ only at the edited addresses.
bool inUserArea(int address) {
    return std::any_of(std::begin(kUserAreas), std::end(kUserAreas),
                       [address](const Area& a) { return address >= a.first && address <= a.last; });
}

// Drives the model 37 editor as the administrator "CHEFE", starting from a panel memory that
// `memoryFile` builds and keeps in `downloaded_`.
class LargePanelEditorWindowTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        db::OperatorEdit edit;
        edit.name = edit.login = QStringLiteral("CHEFE");
        edit.password = QStringLiteral("senha1");
        edit.profile = db::Profile::Administrador; // sees "Senhas"
        ASSERT_TRUE(db::saveOperator(data(), edit).saved);
    }

    // The panel's memory: the fixed users' passwords and user 7, and every
    // other setting as the editor keeps it (an empty memory's zero times and
    // intervals are outside what the pages store).
    QString memoryFile() {
        // Model 37 and firmware 80, the same as the simulator is started with.
        editor::WorkingCopy copy(37, 80);
        copy.setUserPassword(0, {0x12, 0x34, 0xAA});
        copy.setUserPassword(3998, {0x43, 0x21, 0xAA});
        copy.setUserPassword(3999, {0x65, 0x43, 0x21});
        copy.setUserPassword(7, {0x77, 0x77, 0xAA});
        // The pages below are built over `data()`, so an operator is set on it first.
        data().setCurrentOperator({1, QStringLiteral("Administrador"), db::Profile::Administrador});
        {
            // The block ends the frame's life before `copy` is turned into an image.
            editor::TFrameProgramacao pages(data(), copy, copy);
            pages.iniciaFrame();
            pages.carregaPaginas(editor::kAllPages);
            // Saving the pages writes back into `copy` every setting the pages hold.
            EXPECT_TRUE(pages.salvaPaginas());
        }
        // Kept for the byte-by-byte comparison with the panel's memory once the test ends.
        downloaded_ = copy.rebuildImage(0);
        QFile file(dir_.filePath(QStringLiteral("memory37.bin")));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(downloaded_);
        return file.fileName();
    }

    QTemporaryDir dir_;
    QByteArray downloaded_;
};

// Searches every form layout of the page for a label with exactly this text. Returns nullptr when
// no label matches or its field is not a spin box.
QSpinBox* spinBoxLabelled(QWidget& page, const QString& label) {
    for (QFormLayout* form : page.findChildren<QFormLayout*>())
        for (int row = 0; row < form->rowCount(); ++row) {
            // A form row may have no label item, so `itemAt` is checked before `widget()` is
            // called.
            auto* text = qobject_cast<QLabel*>(form->itemAt(row, QFormLayout::LabelRole)
                                                   ? form->itemAt(row, QFormLayout::LabelRole)->widget()
                                                   : nullptr);
            QLayoutItem* field = form->itemAt(row, QFormLayout::FieldRole);
            if (text && field && text->text() == label) return qobject_cast<QSpinBox*>(field->widget());
        }
    return nullptr;
}

TEST_F(LargePanelEditorWindowTest, usersZoneScheduleAndPatrolReachThePanelAndNothingElse) {
    PanelSimProcess sim(
        {"--model", "37", "--firmware", "80", "--password", kPanelPassword, "--memory", memoryFile()});
    ASSERT_NE(sim.port(), 0) << sim.startError().toStdString();
    const int client = addPanelClient(sim.port(), false, 37);
    auto window = startWindow(QStringLiteral("vxprogrammer;USUARIO=CHEFE;SENHA=senha1;"), client);
    openConnectedAndDownloaded(*window, 37);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(editorOf(*window), nullptr);

    editor::TFrameProgramacao& editor = *editorOf(*window);
    editor::UserPasswordsPage& users = *editor.usersPage();
    auto* grid = users.findChild<QTableView*>(QStringLiteral("users"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->model()->rowCount(), 5) << "the four fixed rows and user 7";
    // Answers the add dialog that the "novo" click below opens: users 100 to 199, which appends a
    // hundred rows after the first five.
    whenModal<editor::TFormEdUsuarioORX>([](editor::TFormEdUsuarioORX& dialog) {
        type(dialog, "first", QStringLiteral("100"));
        type(dialog, "last", QStringLiteral("199"));
        click(dialog, "ok");
    });
    users.findChild<QPushButton*>(QStringLiteral("novo"))->click();
    ASSERT_EQ(grid->model()->rowCount(), 5 + 100);
    // User n sits at row 5 + n − 100 and gets the password "7n". For example, n = 150 is row 55
    // with password "7150".
    for (int n = 100; n <= 199; ++n)
        ASSERT_TRUE(grid->model()->setData(grid->model()->index(5 + n - 100, 1), QStringLiteral("7%1").arg(n),
                                           Qt::EditRole));
    grid->setCurrentIndex(grid->model()->index(5 + 50, 0)); // user 150
    // Removes from the current user, 150, up to 159: ten rows, so 105 rows become 95.
    whenModal<editor::TFormDelUsuarioORX>([](editor::TFormDelUsuarioORX& dialog) {
        type(dialog, "last", QStringLiteral("159"));
        click(dialog, "ok");
    });
    users.findChild<QPushButton*>(QStringLiteral("apagar"))->click();
    ASSERT_EQ(grid->model()->rowCount(), 5 + 90);

    editor::ZoneTableModel& zones = editor.zonesPage().grid();
    // Row 249 is zone 250; column 1 is its partition.
    ASSERT_TRUE(zones.setData(zones.index(249, 1), catalog::lookup("Partição H"), Qt::EditRole));
    auto& schedule =
        *qobject_cast<editor::PgmSchedulePage*>(editor.page(editor::EditorPageId::PgmProgramada));
    // Row 0, column 1 becomes bytes 252824 (minutes, 30) and 252825 (hours, 7), checked at the
    // end.
    ASSERT_TRUE(schedule.grid().setData(schedule.grid().index(0, 1), QStringLiteral("07:30"), Qt::EditRole));
    QSpinBox* interval =
        spinBoxLabelled(*editor.page(editor::EditorPageId::Ronda), catalog::lookup("Intervalo da Ronda"));
    ASSERT_NE(interval, nullptr);
    // 300 is 0x012C, so 0x2C is expected at 253724 and 0x01 at 253725.
    interval->setValue(300);

    // The edits are saved before anything is sent; `configurationChanged` false confirms the save
    // went through.
    window->btnSalvarClick();
    EXPECT_FALSE(editor.configurationChanged()) << toldTexts();
    // With the users page current, "transferPageAction" sends only the "Senhas" page.
    editor.pager().setCurrentWidget(&users);
    // The menu is prepared again before each trigger, once per upload.
    window->prepareTransferMenu(TransferDirection::Upload);
    action(*window, "transferPageAction").trigger();
    window->prepareTransferMenu(TransferDirection::Upload);
    action(*window, "transferAllAction").trigger();
    // Event 64 is counted once per upload: the page, then everything.
    EXPECT_EQ(historyRows(64), 2) << toldTexts();
    // Closing the client hangs up the session. The window is closed only once the online frame is
    // gone or stopped.
    window->btnSelClienteClick();
    EXPECT_TRUE(waitFor([&] { return !onlineFrameOf(*window) || !onlineFrameOf(*window)->running(); }));
    window->close();

    const QByteArray panel = sim.stop().memory;
    ASSERT_GE(panel.size(), kImageSize); // the simulator dumps its whole memory
    ASSERT_EQ(downloaded_.size(), kImageSize);
    // clang-format off
    const std::set<int> edited{2048 + 7 * 32 + 31, // zone 250 in partition H
                               252824, 252825,     // "07:30" on Sunday for the first PGM
                               253724, 253725};    // patrol interval 300, low byte first
    // clang-format on
    std::set<int> elsewhere;
    // Any byte that differs from the download, is not an edited address and lies in no user area
    // is collected here.
    for (int a = 0; a < kImageSize; ++a)
        if (downloaded_[a] != panel[a] && !edited.contains(a) && !inUserArea(a)) elsewhere.insert(a);
    // gtest builds the message only when the check fails, so `begin()` is dereferenced only when
    // the set holds an address.
    EXPECT_TRUE(elsewhere.empty()) << "first other difference at " << *elsewhere.begin();
    for (const int a : edited)
        EXPECT_NE(downloaded_[a], panel[a]) << a;
    EXPECT_EQ(static_cast<std::uint8_t>(panel[253724]), 0x2C);
    EXPECT_EQ(static_cast<std::uint8_t>(panel[253725]), 0x01);
    EXPECT_EQ(static_cast<std::uint8_t>(panel[252824]), 30);
    EXPECT_EQ(static_cast<std::uint8_t>(panel[252825]), 7);
    // The grid ends with 95 rows; the byte written is one less than the entry count.
    EXPECT_EQ(static_cast<std::uint8_t>(panel[3866]), 94 - 1) << "94 entries, counted minus one";
    EXPECT_EQ(static_cast<std::uint8_t>(panel[3867]), 0);
}

} // namespace
} // namespace vxp::shell
