// A fresh installation shows every event text from the shipped language
// file: no description reads "LA(...)", and a description whose entry it
// shares with another text of the program reads its own wording.
#include "events/event_records.h"

#include "../catalog/scoped_program_folder.h"
#include "../support/shipped_language.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vxp::events {
namespace {

using test_support::lacksEntry;

class EventTexts : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(test_support::installShippedLanguageFile(folder_.path())); }

    QTemporaryDir folder_;
    catalog::ScopedProgramFolder home_{folder_.path()};
};

TEST_F(EventTexts, everyDescriptionOfTheMainFamily_readsFromTheShippedFile) {
    const QStringList descriptions = iniciaListaEventos();
    ASSERT_EQ(descriptions.size(), 85);
    for (int index = 0; index < descriptions.size(); ++index)
        EXPECT_FALSE(lacksEntry(descriptions.at(index)))
            << index << ": " << descriptions.at(index).toStdString();

    // Entries whose key other texts share ("Teste manual" of the event codes,
    // " Teste Periódico" of the reporting page...).
    const std::pair<int, const char*> ownWording[] = {
        {21, "Auto-ativação"},
        {57, "Bateria ausente ou invertida"},
        {58, "Sobrecorrente na saída auxiliar"},
        {62, "Desativação Remota"},
        {63, "Auto-desativação"},
        {65, "Emergência médica"},
        {66, "Alarme de Incêndio"},
        {68, "Pânico Silencioso"},
        {69, "Pânico Audível"},
        {76, "Teste Manual"},
        {77, "Teste Periódico"},
        {25, "*1*"},
    };
    for (const auto& [index, text] : ownWording)
        EXPECT_EQ(descriptions.at(index).toStdString(), text) << index;
}

TEST_F(EventTexts, partitionsHeadersAndUnknownCodes_readFromTheShippedFile) {
    QStringList shown = eventColumnHeaders();
    for (int partition = 1; partition <= 4; ++partition)
        shown << insertPartition(QStringLiteral("Ativação pelo usuário"), partition);
    QByteArray image(kEventImageSize, '\0');
    image[1] = static_cast<char>(0x80);
    image[2] = static_cast<char>(0xB0);
    shown << eventRows(image, 255, 0x10, 65, iniciaListaEventos()).at(0).cells[Description];
    for (const QString& text : shown)
        EXPECT_FALSE(lacksEntry(text)) << text.toStdString();
    EXPECT_EQ(shown.last().toStdString(), "Evento B0 não encontrado");
}

} // namespace
} // namespace vxp::events
