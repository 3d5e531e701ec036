/*
 * Reads the two number boxes into a UserRange and checks them in a fixed order, returning the
 * message of the first rule broken. Adding and removing share the checks and differ only in
 * whether a number must be absent from or present in `present`.
 */
#include "editor/users/users_range_rules.h"

#include "catalog/language.h"

#include <QRegularExpression>

namespace vxp::editor {
namespace {

using catalog::lookup;

constexpr int kNumberBoxDigits = 4;

int numberOf(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    // A text that is not a number becomes 0, which numbered then rejects.
    return ok ? number : 0;
}

bool numbered(int number) {
    return number >= 1 && number <= kNumberedUsers;
}

// Rule 2's message; a last number out of range reads it from the first plus one.
QString rangeMessage(int lowest) {
    QString text = lookup("Informe um número (entre 1 e 3996) para o usuário");
    const qsizetype one = text.indexOf(u'1');
    // Puts the lowest allowed number in place of the message's first '1'; with first 10 and an
    // out-of-range last, it reads "entre 11 e 3996".
    if (lowest != 1 && one >= 0) text.replace(one, 1, QString::number(lowest));
    return text;
}

QString userMessage(int number, const QString& presence) {
    return lookup("Usuário") + u' ' + QString::number(number) + u' ' + presence;
}

enum class Wanted { Absent, Present };

QString rangeRefusal(const QString& firstText, const QString& lastText, const std::set<int>& present,
                     Wanted wanted) {
    // True when presence differs from what is wanted: when adding, a present number breaks the
    // rule; when removing, an absent one does.
    const auto breaks = [&](int number) { return present.contains(number) != (wanted == Wanted::Present); };
    const QString presence = lookup(wanted == Wanted::Absent ? "já existe" : "não existe");
    const UserRange range = userRangeOf(firstText, lastText);
    // An empty or out-of-range first number gives the 1..3996 message before presence is checked;
    // "0" and "5000" both get it.
    if (firstText.trimmed().isEmpty() || !numbered(range.first)) return rangeMessage(1);
    if (breaks(range.first)) return userMessage(range.first, presence);
    if (!range.last) return {};
    // Range and presence of the last number are checked before order, so adding 10..5 with 5
    // present reports user 5, not the order rule.
    if (!numbered(*range.last)) return rangeMessage(range.first + 1);
    if (breaks(*range.last)) return userMessage(*range.last, presence);
    // Equal numbers are refused too, as in 7..7.
    if (*range.last <= range.first) return lookup("Usuário final deve ser maior que usuário inicial");
    return {};
}

} // namespace

UserRange userRangeOf(const QString& firstText, const QString& lastText) {
    UserRange range{numberOf(firstText), std::nullopt};
    if (!lastText.trimmed().isEmpty()) range.last = numberOf(lastText);
    return range;
}

QString addRangeRefusal(const QString& firstText, const QString& lastText, const std::set<int>& present) {
    return rangeRefusal(firstText, lastText, present, Wanted::Absent);
}

QString removeRangeRefusal(const QString& firstText, const QString& lastText, const std::set<int>& present) {
    return rangeRefusal(firstText, lastText, present, Wanted::Present);
}

QString firstNumberBoxText(const QString& cell) {
    // Only a whole cell of one to four digits passes, so a fixed row's name gives an empty box.
    static const QRegularExpression digits(QStringLiteral("^\\d{1,%1}$").arg(kNumberBoxDigits));
    return digits.match(cell).hasMatch() ? cell : QString();
}

} // namespace vxp::editor
