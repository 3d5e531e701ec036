/*
 * Checks the fixed code-to-text tables for operator profiles, phone kinds and history events. A
 * listed code gives its text and any other code gives empty text. Phone kinds also map back from
 * text, matched exactly, with 0 for anything not recognised.
 */
#include "catalog/text_tables.h"

#include <gtest/gtest.h>

namespace vxp::catalog {
namespace {

// The tables pass through the shipped language file, whose Spanish-coded
// section holds every source text unchanged.

TEST(TextTables, operatorProfiles_knownCodesOnly) {
    EXPECT_EQ(operatorProfileText(1), "Administrador");
    EXPECT_EQ(operatorProfileText(2), "Supervisor");
    EXPECT_EQ(operatorProfileText(3), "Operador");
    EXPECT_EQ(operatorProfileText(4), "Monitor");
    // Only codes 1 to 4 exist; 0, negatives and 5 give empty text.
    for (int code : {-1, 0, 5})
        EXPECT_EQ(operatorProfileText(code), "") << code;
}

TEST(TextTables, phoneKinds_mapBothWays) {
    struct Case {
        int kind;
        const char* text;
    };
    const Case cases[] = {{0, "Residencial"}, {1, "Comercial"}, {2, "Celular"}};
    for (const Case& c : cases) {
        EXPECT_EQ(phoneKindText(c.kind), QString::fromUtf8(c.text));
        EXPECT_EQ(phoneKindFromText(QString::fromUtf8(c.text)), c.kind);
    }
    EXPECT_EQ(phoneKindText(3), "");
    // Matching is exact, so a case difference or a leading blank fails. The fallback 0 is the same
    // code as Residencial.
    for (const char* other : {"", "celular", "Outro", " Comercial"})
        EXPECT_EQ(phoneKindFromText(QString::fromUtf8(other)), 0) << other;
}

TEST(TextTables, historyEvents_knownCodesOnly) {
    struct Case {
        int code;
        const char* text;
    };
    // The event table has gaps: 3 and 95 give empty text while their neighbours are listed.
    const Case cases[] = {
        {1, "Login"},
        {16, "Inserção cliente"},
        {66, "Recepção configurações"},
        {68, "Recuperação backup"},
        {69, "Cópia configuração atual"},
        {89, "Desativação partição AB"},
        {94, "Remoção backup"},
        {0, ""},
        {3, ""},
        {73, "Recepção mensagens"},
        {74, "Envio mensagens"},
        {92, "Recepção dispositivos sem fio"},
        {93, "Envio dispositivos sem fio"},
        {76, "Falha na verificação do envio"},
        {95, ""},
        {98, "Relatório exportado"},
        {99, "Relatório impresso"},
        {100, "Diferenças exibidas"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(historyEventText(c.code), QString::fromUtf8(c.text)) << c.code;
}

} // namespace
} // namespace vxp::catalog
