#include "editor/report/report_formats.h"

#include "catalog/language.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iterator>
#include <span>

namespace vxp::editor {
namespace {

// The text forms write one string in place: the large panel's report has a
// quarter of a million lines, and a temporary string or a growth check per
// part would cost several times the reading of the image.
class TextWriter {
  public:
    // Room for `size` characters; more when they are written.
    explicit TextWriter(qsizetype size) : text_(std::max<qsizetype>(size, 64), Qt::Uninitialized) {
        end_ = text_.data();
    }

    TextWriter& operator<<(QStringView part) {
        QChar* const at = room(part.size());
        std::copy(part.begin(), part.end(), at);
        return *this;
    }
    TextWriter& operator<<(QChar character) {
        *room(1) = character;
        return *this;
    }
    TextWriter& operator<<(int number) {
        QChar digits[12];
        QChar* const last = digits + std::size(digits);
        QChar* first = last;
        auto rest = number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
        do {
            *--first = QChar(static_cast<char16_t>(u'0' + rest % 10));
            rest /= 10;
        } while (rest != 0);
        if (number < 0) *--first = u'-';
        return *this << QStringView(first, last);
    }

    QString take() && {
        text_.truncate(end_ - text_.constData());
        return std::move(text_);
    }

  private:
    // Where the next `count` characters go; the text grows when it is full.
    QChar* room(qsizetype count) {
        const qsizetype used = end_ - text_.constData();
        if (used + count > text_.size()) {
            text_.resize(std::max(2 * text_.size(), used + count));
            end_ = text_.data() + used;
        }
        return std::exchange(end_, end_ + count);
    }

    QString text_;
    QChar* end_;
};

// "675" or "0-29,35": runs of consecutive addresses as first-last.
void writeRuns(TextWriter& out, std::span<const int> addresses) {
    for (std::size_t i = 0; i < addresses.size();) {
        std::size_t last = i;
        while (last + 1 < addresses.size() && addresses[last + 1] == addresses[last] + 1)
            ++last;
        if (i > 0) out << QChar(u',');
        out << addresses[i];
        if (last != i) out << QChar(u'-') << addresses[last];
        i = last + 1;
    }
}

void writeAddressList(TextWriter& out, const ReportEntry& entry) {
    const PlaceList& places = entry.places;
    // Most entries hold one byte or a few in ascending order: their places
    // are their address list.
    constexpr std::size_t kFew = 4;
    if (places.size() <= kFew &&
        std::adjacent_find(places.begin(), places.end(), [](const PanelBits& a, const PanelBits& b) {
            return a.address >= b.address;
        }) == places.end()) {
        int addresses[kFew];
        std::transform(places.begin(), places.end(), addresses,
                       [](const PanelBits& place) { return place.address; });
        writeRuns(out, std::span<const int>(addresses, places.size()));
        return;
    }
    writeRuns(out, entry.addresses());
}

QString addressList(const ReportEntry& entry) {
    TextWriter out(16);
    writeAddressList(out, entry);
    return std::move(out).take();
}

// "Zonas / Partição (01)"
void writeEntryName(TextWriter& out, const ReportEntry& entry) {
    out << entry.page << u" / " << entry.setting;
    if (entry.item) out << u" (" << *entry.item << QChar(u')');
}

// Room for an entry's line beside its value, so that the text seldom grows.
qsizetype lineSize(const ReportEntry& entry) {
    return entry.page.size() + entry.setting.size() + (entry.item ? entry.item->size() + 3 : 0) + 24;
}

QJsonObject entryObject(const ReportEntry& entry) {
    QJsonArray addresses;
    for (int address : entry.addresses())
        addresses.append(address);
    return {{QStringLiteral("page"), entry.page},
            {QStringLiteral("setting"), entry.setting},
            {QStringLiteral("item"), entry.item ? QJsonValue(*entry.item) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("addresses"), addresses}};
}

QJsonObject documentHead(const ReportSubject& subject) {
    return {{QStringLiteral("model"), subject.model}, {QStringLiteral("firmware"), subject.firmware}};
}

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

QString reportText(const std::vector<ReportEntry>& entries, const ReportSubject& subject) {
    qsizetype size = 0;
    for (const ReportEntry& entry : entries)
        size += lineSize(entry) + entry.value.size();
    TextWriter out(size);
    for (const ReportEntry& entry : entries) {
        writeEntryName(out, entry);
        out << u": " << entry.shownValue(subject.showSecrets) << u"  [";
        writeAddressList(out, entry);
        out << u"]\n";
    }
    return std::move(out).take();
}

QByteArray reportJson(const std::vector<ReportEntry>& entries, const ReportSubject& subject) {
    QJsonArray list;
    for (const ReportEntry& entry : entries) {
        QJsonObject object = entryObject(entry);
        object.insert(QStringLiteral("value"), entry.shownValue(subject.showSecrets));
        list.append(object);
    }
    QJsonObject document = documentHead(subject);
    document.insert(QStringLiteral("settings"), list);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

QString reportHtml(const std::vector<ReportEntry>& entries, const ReportSubject& subject) {
    const QString title = catalog::lookup("Relatório");
    QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"/><title>") +
                   escaped(title) + QStringLiteral("</title></head>\n<body>\n<h1>") + escaped(title) +
                   QStringLiteral("</h1>\n");
    if (!subject.header.empty()) {
        html += QStringLiteral("<table class=\"header\">\n");
        for (const auto& [caption, value] : subject.header)
            html += QStringLiteral("<tr><th>") + escaped(caption) + QStringLiteral("</th><td>") +
                    escaped(value) + QStringLiteral("</td></tr>\n");
        html += QStringLiteral("</table>\n");
    }
    QString page;
    for (const ReportEntry& entry : entries) {
        if (entry.page != page) {
            if (!page.isNull()) html += QStringLiteral("</table>\n");
            page = entry.page;
            html += QStringLiteral("<h2>") + escaped(page) +
                    QStringLiteral("</h2>\n<table class=\"page\">\n<tr><th>") +
                    escaped(catalog::lookup("Configuração")) + QStringLiteral("</th><th>") +
                    escaped(catalog::lookup("Item")) + QStringLiteral("</th><th>") +
                    escaped(catalog::lookup("Valor")) + QStringLiteral("</th><th>") +
                    escaped(catalog::lookup("Endereços")) + QStringLiteral("</th></tr>\n");
        }
        html += QStringLiteral("<tr><td>") + escaped(entry.setting) + QStringLiteral("</td><td>") +
                escaped(entry.item.value_or(QString())) + QStringLiteral("</td><td>") +
                escaped(entry.shownValue(subject.showSecrets)) + QStringLiteral("</td><td>") +
                addressList(entry) + QStringLiteral("</td></tr>\n");
    }
    if (!page.isNull()) html += QStringLiteral("</table>\n");
    return html + QStringLiteral("</body></html>\n");
}

QString differencesText(const std::vector<Difference>& differences, const ReportSubject& subject) {
    qsizetype size = 0;
    for (const Difference& difference : differences)
        size += lineSize(difference.before) + difference.before.value.size() + difference.after.size();
    TextWriter out(size);
    for (const Difference& difference : differences) {
        const ReportEntry& entry = difference.before;
        writeEntryName(out, entry);
        out << u": " << entry.shownValue(subject.showSecrets) << u" -> "
            << (entry.secret && !subject.showSecrets ? maskedSecret() : difference.after) << u"  [";
        writeAddressList(out, entry);
        out << u"]\n";
    }
    return std::move(out).take();
}

QByteArray differencesJson(const std::vector<Difference>& differences, const ReportSubject& subject) {
    QJsonArray list;
    for (const Difference& difference : differences) {
        const ReportEntry& entry = difference.before;
        QJsonObject object = entryObject(entry);
        object.insert(QStringLiteral("old"), entry.shownValue(subject.showSecrets));
        object.insert(QStringLiteral("new"),
                      entry.secret && !subject.showSecrets ? maskedSecret() : difference.after);
        list.append(object);
    }
    QJsonObject document = documentHead(subject);
    document.insert(QStringLiteral("changes"), list);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace vxp::editor
