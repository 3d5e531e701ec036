// Every text the editor's pages show has an entry in the shipped language
// file: texts kept in tables are not seen by the language file's sync, so
// the pages of every model are opened with the shipped file and searched for
// the marks of a missing entry.
#include "editor_fixture.h"

#include "../support/shipped_language.h"
#include "editor/core/working_copy.h"
#include "editor/frame/programming_frame.h"

#include <gtest/gtest.h>

namespace vxp::editor {
namespace {

class PageTexts : public EditorFixture {
  protected:
    void SetUp() override {
        EditorFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(test_support::installShippedLanguageFile(folderPath()));
    }
};

TEST_F(PageTexts, everyModelsPagesShowOnlyTextsOfTheShippedFile) {
    for (const catalog::ModelCode model : {8, 24, 30, 32, 37, 46, 48, 49, 50, 52, 65, 81, 97}) {
        for (const catalog::FirmwareByte firmware : {0x10, 0x51}) {
            WorkingCopy copy(model, firmware);
            TFrameProgramacao frame(data(), copy, copy);
            frame.setClient(kClient);
            frame.iniciaFrame();
            frame.carregaPaginas(0);
            QStringList missing;
            for (const QString& text : test_support::shownTexts(frame))
                if (test_support::lacksEntry(text)) missing << text;
            missing.removeDuplicates();
            EXPECT_TRUE(missing.isEmpty()) << "model " << int(model) << " firmware " << int(firmware) << ": "
                                           << missing.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

} // namespace
} // namespace vxp::editor
