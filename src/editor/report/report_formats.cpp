/*
 * Writes report entries, or differences, as plain text, JSON or HTML. The text forms size a
 * TextWriter from each entry's strings first, then stream one line per entry: the name, the value
 * and a compacted address list. The JSON forms build one object per entry with its sorted
 * addresses. The HTML form starts a new table whenever the page caption changes, so entries are
 * expected grouped by page. Each form masks secret values unless the subject asks to show them,
 * and in a difference the new value follows the old entry's secret flag.
 */
#include "editor/report/report_formats.h"

#include "catalog/language.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringEncoder>

#include <algorithm>
#include <iterator>
#include <span>
#include <string_view>

namespace vxp::editor {
namespace {

// The text forms write their UTF-8 bytes in place: the large panel's report
// has a quarter of a million lines, and a temporary string or a growth check
// per part, or a copy of the whole text in another encoding, would cost
// several times the reading of the image.
class TextWriter {
  public:
    // Room for `size` bytes; more when they are written.
    explicit TextWriter(qsizetype size) : text_(std::max<qsizetype>(size, 64), Qt::Uninitialized) {
        // The buffer holds at least 64 bytes, left uninitialized; the bytes after end_ mean
        // nothing until take cuts them off.
        end_ = text_.data();
    }

    // appendToBuffer returns the position after the bytes it wrote, and that position becomes the
    // new end.
    TextWriter& operator<<(QStringView part) {
        // A character takes at most three bytes.
        end_ = utf8_.appendToBuffer(room(3 * part.size()), part);
        return *this;
    }
    // ASCII only.
    TextWriter& operator<<(std::string_view ascii) {
        end_ = std::copy(ascii.begin(), ascii.end(), room(static_cast<qsizetype>(ascii.size())));
        return *this;
    }
    TextWriter& operator<<(char ascii) {
        *room(1) = ascii;
        ++end_;
        return *this;
    }
    TextWriter& operator<<(int number) {
        // Twelve characters hold a sign and the ten digits of a 32-bit int. Digits are written
        // backward from the end.
        char digits[12];
        char* const last = digits + std::size(digits);
        char* first = last;
        // The magnitude is taken as unsigned, so the most negative int gives 2147483648 without
        // overflow.
        auto rest = number < 0 ? 0U - static_cast<unsigned>(number) : static_cast<unsigned>(number);
        do {
            *--first = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (number < 0) *--first = '-';
        return *this << std::string_view(first, static_cast<std::size_t>(last - first));
    }

    // Only callable on an rvalue, so the writer is used up; the buffer is cut to the bytes
    // written.
    QByteArray take() && {
        text_.truncate(end_ - text_.constData());
        return std::move(text_);
    }

  private:
    // Where the next bytes go, with room for `count` of them; the text grows
    // when it is full.
    char* room(qsizetype count) {
        const qsizetype used = end_ - text_.constData();
        // With 60 of 64 bytes used and 9 more needed, the text grows to max(128, 69) = 128. end_
        // is recomputed because resizing may move the data.
        if (used + count > text_.size()) {
            text_.resize(std::max(2 * text_.size(), used + count));
            end_ = text_.data() + used;
        }
        return end_;
    }

    QByteArray text_;
    char* end_;
    QStringEncoder utf8_{QStringEncoder::Utf8};
};

// "675" or "0-29,35": runs of consecutive addresses as first-last.
void writeRuns(TextWriter& out, std::span<const int> addresses) {
    // Expects ascending addresses: [0, 1, 2, 5] writes "0-2,5".
    for (std::size_t i = 0; i < addresses.size();) {
        std::size_t last = i;
        while (last + 1 < addresses.size() && addresses[last + 1] == addresses[last] + 1)
            ++last;
        if (i > 0) out << ',';
        out << addresses[i];
        if (last != i) out << '-' << addresses[last];
        i = last + 1;
    }
}

void writeAddressList(TextWriter& out, const ReportEntry& entry) {
    const PlaceList& places = entry.places;
    // Most entries hold one byte or a few in ascending order: their places
    // are their address list.
    constexpr std::size_t kFew = 4;
    // Up to four places in strictly ascending order are used as they stand, with no sort. Two bits
    // of byte 12 fail the strict check, so they take entry.addresses() and give "12".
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
    // Address lists hold only digits, commas and dashes, so Latin-1 decoding is exact.
    return QString::fromLatin1(std::move(out).take());
}

// "Zonas / Partição (01)"
void writeEntryName(TextWriter& out, const ReportEntry& entry) {
    out << entry.page << " / " << entry.setting;
    if (entry.item) out << " (" << *entry.item << ')';
}

// Room for an entry's line beside its value, so that the text seldom grows.
qsizetype lineSize(const ReportEntry& entry) {
    // The 3 is for " (" and ")", and the 24 covers the fixed separators and a short address list.
    // Sizes count UTF-16 units while bytes may be more; the writer grows if the estimate falls
    // short.
    return entry.page.size() + entry.setting.size() + (entry.item ? entry.item->size() + 3 : 0) + 24;
}

QJsonObject entryObject(const ReportEntry& entry) {
    QJsonArray addresses;
    for (int address : entry.addresses())
        addresses.append(address);
    // A missing item is written as JSON null, not left out.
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

QByteArray reportText(const std::vector<ReportEntry>& entries, const ReportSubject& subject) {
    // The buffer is sized from the sum of every line's estimate, so it is allocated once in the
    // usual case.
    qsizetype size = 0;
    for (const ReportEntry& entry : entries)
        size += lineSize(entry) + entry.value.size();
    TextWriter out(size);
    for (const ReportEntry& entry : entries) {
        writeEntryName(out, entry);
        // Two spaces separate the value from the bracketed address list.
        out << ": " << entry.shownValue(subject.showSecrets) << "  [";
        writeAddressList(out, entry);
        out << "]\n";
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
    // The header table is written only when the subject has header pairs.
    if (!subject.header.empty()) {
        html += QStringLiteral("<table class=\"header\">\n");
        for (const auto& [caption, value] : subject.header)
            html += QStringLiteral("<tr><th>") + escaped(caption) + QStringLiteral("</th><td>") +
                    escaped(value) + QStringLiteral("</td></tr>\n");
        html += QStringLiteral("</table>\n");
    }
    // The caption starts null; each change of caption closes the previous table and opens a new
    // one with its column headings.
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
        // The address list needs no escaping because it holds only digits and punctuation.
        html += QStringLiteral("<tr><td>") + escaped(entry.setting) + QStringLiteral("</td><td>") +
                escaped(entry.item.value_or(QString())) + QStringLiteral("</td><td>") +
                escaped(entry.shownValue(subject.showSecrets)) + QStringLiteral("</td><td>") +
                addressList(entry) + QStringLiteral("</td></tr>\n");
    }
    // Closes the last table only if one was opened.
    if (!page.isNull()) html += QStringLiteral("</table>\n");
    return html + QStringLiteral("</body></html>\n");
}

QByteArray differencesText(const std::vector<Difference>& differences, const ReportSubject& subject) {
    // The estimate also counts the new value, which sits on the same line.
    qsizetype size = 0;
    for (const Difference& difference : differences)
        size += lineSize(difference.before) + difference.before.value.size() + difference.after.size();
    TextWriter out(size);
    for (const Difference& difference : differences) {
        const ReportEntry& entry = difference.before;
        writeEntryName(out, entry);
        // The name, the secret flag and the addresses all come from the old entry; the new value
        // is only a string.
        out << ": " << entry.shownValue(subject.showSecrets) << " -> "
            << (entry.secret && !subject.showSecrets ? maskedSecret() : difference.after) << "  [";
        writeAddressList(out, entry);
        out << "]\n";
    }
    return std::move(out).take();
}

QByteArray differencesJson(const std::vector<Difference>& differences, const ReportSubject& subject) {
    QJsonArray list;
    for (const Difference& difference : differences) {
        const ReportEntry& entry = difference.before;
        QJsonObject object = entryObject(entry);
        object.insert(QStringLiteral("old"), entry.shownValue(subject.showSecrets));
        // The new value is masked by the old entry's secret flag, as in the text form.
        object.insert(QStringLiteral("new"),
                      entry.secret && !subject.showSecrets ? maskedSecret() : difference.after);
        list.append(object);
    }
    QJsonObject document = documentHead(subject);
    document.insert(QStringLiteral("changes"), list);
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

} // namespace vxp::editor
