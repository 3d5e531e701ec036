// Every page a model shows keeps what the operator typed through a save and a
// reload, and no page that the model does not show touches the image: one
// edit per shown page, made through the page as the operator would, changes
// exactly the addresses that the description gives for that setting.
#include "catalog/language.h"
#include "editor/frame/programming_frame.h"
#include "editor_fixture.h"
#include "page_edits.h"

#include <QPlainTextEdit>
#include <QTabWidget>

#include <vector>

namespace vxp::editor {
namespace {

using namespace page_edits;

// The firmware byte chooses which pages a model shows; shown lists the expected pages in pager
// order.
struct Case {
    catalog::ModelCode model;
    catalog::FirmwareByte firmware;
    std::vector<Id> shown; // in pager order, "Comentários" left out
};

const std::vector<Id> kModel24{Id::Geral1,      Id::Geral2, Id::Zonas,     Id::Senhas,
                               Id::Comunicacao, Id::Pgm,    Id::CodEventos};
const std::vector<Id> kModel52{Id::Geral1,   Id::Geral2,      Id::Geral3, Id::Zonas,
                               Id::Senhas4P, Id::Comunicacao, Id::Pgm,    Id::MonitoramentoIp,
                               Id::Ethernet, Id::Gprs,        Id::AtvDtv, Id::FusoHorario};
const std::vector<Id> kModel37{
    Id::Geral1, Id::Geral2,      Id::Geral3,   Id::Zonas,           Id::Senhas,    Id::Comunicacao,
    Id::Pgm,    Id::PgmUsuario,  Id::BlocoPgm, Id::MonitoramentoIp, Id::Ethernet,  Id::Gprs,
    Id::AtvDtv, Id::FusoHorario, Id::Ronda,    Id::PgmProgramada,   Id::Barramento};
// Model 65 shows "Geral 3" only from one firmware on and "Cód. Eventos" only below another, so the
// list is built from two flags.
std::vector<Id> model65(bool geral3, bool eventCodes) {
    std::vector<Id> shown{Id::Geral1, Id::Geral2};
    if (geral3) shown.push_back(Id::Geral3);
    for (Id id : {Id::Zonas, Id::Senhas4P, Id::Comunicacao, Id::Pgm19, Id::PgmUsuario, Id::BlocoPgm})
        shown.push_back(id);
    if (eventCodes) shown.push_back(Id::CodEventos);
    for (Id id : {Id::MonitoramentoIp, Id::Ethernet, Id::Gprs, Id::AtvDtv, Id::FusoHorario})
        shown.push_back(id);
    return shown;
}

// Both sides of every firmware threshold of these models: entry times and
// event lists (0x12), the auto-arming time (0x23), "Geral 3" of 65 ("1.40"),
// "Cód. Eventos" and the newer maps of 65 (5.00).
const Case kCases[]{
    {24, 0x11, kModel24},
    {24, 0x12, kModel24},
    {24, 0x13, kModel24},
    {52, 0x22, kModel52},
    {52, 0x23, kModel52},
    {65, 0x13, model65(false, true)},
    {65, 0x14, model65(true, true)},
    {65, 0x49, model65(true, true)},
    {65, 0x50, model65(true, false)},
    {37, 0x50, kModel37},
};

class ShownPagesSave : public EditorFixture {
  protected:
    // Both sinks turn any message or error into a test failure, so a page that complains while
    // loading or saving fails the case. Change flags are cleared after loading, so only later
    // edits count as changes.
    std::unique_ptr<TFrameProgramacao> openEditor(WorkingCopy& copy, bool fromDatabase) {
        auto frame = std::make_unique<TFrameProgramacao>(data(), copy, copy);
        frame->setClient(kClient);
        frame->setMessageSink([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
        frame->setErrorSink([](const QString& message) { ADD_FAILURE() << message.toStdString(); });
        frame->iniciaFrame();
        // Only the reopened editor reads the stored configuration, so its pages show what the
        // store holds and not the memory of the first editor.
        if (fromDatabase) frame->lerConfiguracoes(0);
        frame->carregaPaginas(kAllPages);
        frame->clearChangedFlags();
        return frame;
    }
};

TEST_F(ShownPagesSave, everyShownPageKeepsItsEditAndNoOtherByteChanges) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message()
                     << "model " << int(c.model) << " firmware 0x" << std::hex << int(c.firmware));
        WorkingCopy copy = validConfiguration(c.model, c.firmware);
        // The image taken before the editor opens is the baseline that every later image is
        // compared against, byte by byte.
        const QByteArray before = stampedImage(copy);
        auto editor = openEditor(copy, false);

        // The pager holds one page more than c.shown, because "Comentários" is left out of each
        // list.
        EXPECT_EQ(editor->pager().count(), static_cast<int>(c.shown.size()) + 1); // and "Comentários"
        for (const EditorPage& page : editorPages()) {
            const bool shown = std::find(c.shown.begin(), c.shown.end(), page.id) != c.shown.end();
            if (page.id != Id::Comentarios) {
                EXPECT_EQ(editor->page(page.id) != nullptr, shown) << page.caption;
            }
        }

        ASSERT_TRUE(editor->salvaPaginas());
        // A save with no edits must leave every byte as it was.
        EXPECT_EQ(differingAddresses(before, stampedImage(copy)), std::set<int>{}) << "untouched save";

        std::set<int> expected;
        // Each shown page gets one edit, and the addresses of those edits are merged into a single
        // set, so an address named twice counts once.
        for (Id id : c.shown) {
            editPage(*editor, id, copy);
            expected.merge(editedAddresses(id, c.model));
        }
        EXPECT_TRUE(editor->configurationChanged());
        ASSERT_TRUE(editor->salvaPaginas());
        ASSERT_TRUE(editor->salvarConfiguracoes());
        // The changed flag clears only after the configuration is stored successfully.
        EXPECT_FALSE(editor->configurationChanged());
        EXPECT_EQ(differingAddresses(before, stampedImage(copy)), expected);

        // A new copy is filled from the store alone, so the edits must come back from what was
        // saved.
        WorkingCopy reloaded(c.model, c.firmware);
        auto again = openEditor(reloaded, true);
        ASSERT_TRUE(again->salvaPaginas());
        EXPECT_EQ(differingAddresses(before, stampedImage(reloaded)), expected) << "after reload";
    }
}

TEST_F(ShownPagesSave, aFailedStoreSaysSoAndKeepsTheFlagsAndTheWorkingCopy) {
    WorkingCopy copy = validConfiguration(24, 0x20);
    auto editor = openEditor(copy, false);
    QStringList errors;
    editor->setErrorSink([&errors](const QString& message) { errors << db::sourceText(message); });
    clickCaptioned(*editor->page(Id::Geral1), "Bloqueio de Reset");
    editor->commentsMemo().setPlainText(QStringLiteral("Portão novo"));
    ASSERT_TRUE(editor->salvaPaginas());
    const WorkingCopy edited = copy;
    // Disconnecting the data source makes the next store fail.
    data().disconnect();

    EXPECT_FALSE(editor->salvarConfiguracoes());

    EXPECT_EQ(errors, QStringList{QStringLiteral("Não foi possível salvar a configuração.")});
    EXPECT_TRUE(editor->configurationChanged());
    EXPECT_TRUE(editor->commentsChanged());
    // The working copy still equals the snapshot taken after salvaPaginas, so a failed store
    // neither rolls back nor changes it. Bit 0 of 677, set by the "Bloqueio de Reset" click, is
    // still set, and the version stays 0.
    EXPECT_EQ(copy, edited);
    EXPECT_TRUE(copy.bit(677, 0));
    EXPECT_EQ(editor->version(), 0);
}

} // namespace
} // namespace vxp::editor
