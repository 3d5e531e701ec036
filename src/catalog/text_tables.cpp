/*
 * Maps fixed numeric codes to translated texts. Each table is a function-local static QHash, built
 * on its first call, with every entry passed through lookup() at that moment. The public functions
 * read a table with value(), which gives an empty QString for any code the table lacks.
 * phoneKindFromText goes the other way for the phone-kind table, comparing text against the same
 * cached translations.
 */
#include "catalog/text_tables.h"

#include "catalog/language.h"

#include <QHash>

namespace vxp::catalog {
namespace {

using Table = QHash<int, QString>;

const Table& operatorProfiles() {
    // Static initialisation happens once, and C++ makes it thread-safe. lookup() therefore runs
    // only at the first call, and a language chosen later never reaches these texts.
    static const Table table{
        {1, lookup("Administrador")},
        {2, lookup("Supervisor")},
        {3, lookup("Operador")},
        {4, lookup("Monitor")},
    };
    return table;
}

const Table& phoneKinds() {
    static const Table table{
        {0, lookup("Residencial")},
        {1, lookup("Comercial")},
        {2, lookup("Celular")},
    };
    return table;
}

const Table& historyEvents() {
    // The codes form blocks: 1-2 for sessions, 16-18 for clients, 32-34 for users, 48-49 for
    // connections, and 64 onward for panel operations. Codes in the gaps, such as 3, 19, 77 or 95,
    // have no text and come out empty.
    static const Table table{
        {1, lookup("Login")},
        {2, lookup("Logout")},
        {16, lookup("Inserção cliente")},
        {17, lookup("Remoção cliente")},
        {18, lookup("Alteração cliente")},
        {32, lookup("Inserção usuário")},
        {33, lookup("Remoção usuário")},
        {34, lookup("Alteração usuário")},
        {48, lookup("Conexão cliente")},
        {49, lookup("Desconexão cliente")},
        {64, lookup("Envio configurações")},
        {65, lookup("Envio parcial configurações")},
        {66, lookup("Recepção configurações")},
        {67, lookup("Alteração configuração")},
        {68, lookup("Recuperação backup")},
        {69, lookup("Cópia configuração atual")},
        {70, lookup("Alteração mensagens")},
        {71, lookup("Recuperação mensagens")},
        {72, lookup("Recepção eventos")},
        {73, lookup("Recepção mensagens")},
        {74, lookup("Envio mensagens")},
        {75, lookup("Alteração calendário")},
        {76, lookup("Falha na verificação do envio")},
        {80, lookup("Ativação completa")},
        {81, lookup("Ativação noturno")},
        {82, lookup("Ativação partição A")},
        {83, lookup("Ativação partição B")},
        {84, lookup("Ativação partição AB")},
        {85, lookup("Desativação completa")},
        {86, lookup("Desativação noturno")},
        {87, lookup("Desativação partição A")},
        {88, lookup("Desativação partição B")},
        {89, lookup("Desativação partição AB")},
        {90, lookup("Limpeza disparos")},
        {91, lookup("Bypass de zona")},
        {92, lookup("Recepção dispositivos sem fio")},
        {93, lookup("Envio dispositivos sem fio")},
        {94, lookup("Remoção backup")},
        {96, lookup("Alterações salvas ao fechar")},
        {97, lookup("Alterações descartadas ao fechar")},
        {98, lookup("Relatório exportado")},
        {99, lookup("Relatório impresso")},
        {100, lookup("Diferenças exibidas")},
    };
    return table;
}

} // namespace

QString operatorProfileText(int profile) {
    return operatorProfiles().value(profile);
}

QString phoneKindText(int kind) {
    return phoneKinds().value(kind);
}

// The comparison uses the cached translated texts, so only exactly what phoneKindText gave is
// recognised. Residencial, empty text and any other text all give 0, the same code as Residencial.
int phoneKindFromText(const QString& text) {
    const Table& kinds = phoneKinds();
    if (text == kinds.value(1)) return 1;
    if (text == kinds.value(2)) return 2;
    return 0;
}

QString historyEventText(int code) {
    return historyEvents().value(code);
}

} // namespace vxp::catalog
