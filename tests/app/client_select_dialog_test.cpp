/*
 * Tests the client selection dialog on three clients stored in SetUp: filtering the grid by a
 * prefix of description or customer, the in-use tick that a timer refreshes, and the refusal to
 * choose a client registered in use. shownCodes reads the codes of the rows left visible and
 * ticked reads the check state of a row's fourth column.
 */
#include "client_dialog_fixture.h"

#include "app/clients/client_select_dialog.h"
#include "db/in_use_registry.h"

#include <QRadioButton>
#include <QTimer>

namespace vxp::app {
namespace {

using namespace std::chrono_literals;

class ClientSelection : public ClientDialogFixture {
  protected:
    void SetUp() override {
        ClientDialogFixture::SetUp();
        // Codes and descriptions both rise in this order, so grid rows 0 to 2 are alfa, beta and
        // gama as the tests index them.
        alfa_ = addClient("Alfa Matriz", "Carla Dias");
        beta_ = addClient("Beta Filial", "Ana Costa");
        gama_ = addClient("Gama", "alberto Reis");
    }
    static QList<int> shownCodes(TFormBuscaCliente& dialog) {
        QTableWidget* grid = child<QTableWidget>(dialog, "grid");
        QList<int> codes;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (!grid->isRowHidden(row)) codes << grid->item(row, 0)->text().toInt();
        return codes;
    }
    static bool ticked(TFormBuscaCliente& dialog, int row) {
        return child<QTableWidget>(dialog, "grid")->item(row, 3)->checkState() == Qt::Checked;
    }
    int alfa_ = 0;
    int beta_ = 0;
    int gama_ = 0;
};

TEST_F(ClientSelection, filter_showsRowsWhoseChosenColumnBeginsWithTheTextInAnyCase) {
    TFormBuscaCliente dialog(data(), recordingBoxes());
    const struct {
        bool byCustomer;
        const char* typed;
        QList<int> shown;
    } cases[] = {
        {false, "", {alfa_, beta_, gama_}}, {false, "BETA", {beta_}},   {false, "filial", {}},
        {true, "a", {beta_, gama_}},        {true, "carla d", {alfa_}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // refresh(0) before each case resets the grid; the refresh(gama_) below also shows the
        // filter emptied and gama's row made current.
        dialog.refresh(0);
        child<QRadioButton>(dialog, c.byCustomer ? "byCustomer" : "byDescription")->setChecked(true);
        type(dialog, "filter", QString::fromUtf8(c.typed));
        EXPECT_EQ(shownCodes(dialog), c.shown);
    }
    dialog.refresh(gama_);
    EXPECT_TRUE(child(dialog, "filter")->text().isEmpty());
    EXPECT_EQ(shownCodes(dialog), (QList<int>{alfa_, beta_, gama_}));
    EXPECT_EQ(child<QTableWidget>(dialog, "grid")->currentRow(), 2);
}

TEST_F(ClientSelection, clientInUse_isTickedWhileShownAndCannotBeChosen) {
    TFormBuscaCliente dialog(data(), recordingBoxes());
    // A 10 ms interval lets the tick show quickly; qWaitFor polls for up to 5000 ms.
    dialog.setRefreshInterval(10ms);
    dialog.refresh(beta_);
    dialog.show();
    auto* timer = dialog.findChild<QTimer*>(QStringLiteral("inUseTimer"));
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    // Registered only after the dialog is shown, so only the timer's refresh can tick beta.
    ASSERT_TRUE(db::registerInUse(data(), 5, beta_));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticked(dialog, 1); }, 5000));
    EXPECT_FALSE(ticked(dialog, 0));

    // Return in the filter acts on the current row, beta's from refresh(beta_); it is refused and
    // the dialog stays visible.
    QTest::keyClick(child(dialog, "filter"), Qt::Key_Return);
    ASSERT_EQ(told_.size(), 1);
    EXPECT_EQ(told_.first().caption, QStringLiteral("Informação"));
    EXPECT_EQ(told_.first().icon, ui::MessageIcon::Warning);
    EXPECT_EQ(told_.first().text, QStringLiteral("Central em edição não pode ser selecionada"));
    EXPECT_TRUE(dialog.isVisible());

    // Typing "g" leaves only gama, which Return then chooses; accepting stops the timer.
    type(dialog, "filter", QStringLiteral("g"));
    QTest::keyClick(child(dialog, "filter"), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.chosenCode(), gama_);
    EXPECT_EQ(dialog.chosenDescription(), QStringLiteral("Gama"));
    EXPECT_EQ(dialog.chosenCustomer(), QStringLiteral("alberto Reis"));
    EXPECT_FALSE(timer->isActive());
}

TEST_F(ClientSelection, okRightAfterAnotherOperatorOpensTheClient_isRefused) {
    TFormBuscaCliente dialog(data(), recordingBoxes());
    dialog.refresh(alfa_);
    // Registered with no timer running, so the refusal comes from a check made at ok itself, and
    // nothing is chosen.
    ASSERT_TRUE(db::registerInUse(data(), 5, alfa_));
    click(dialog, "ok");
    EXPECT_EQ(toldTexts(), QStringList{QStringLiteral("Central em edição não pode ser selecionada")});
    EXPECT_EQ(dialog.chosenCode(), 0);
}

} // namespace
} // namespace vxp::app
