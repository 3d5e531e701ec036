/*
 * Tests the names image without any dialog. The checks cover how one text entry and the keypad
 * message turn into bytes and back, and where NamesRecord puts each list and the keypad message
 * for a model. They also cover which bytes pack keeps, how the large model's image is split across
 * two transfer buffers, and the default row numbers and texts. Offsets written as an address minus
 * 2048 show that these models' images begin at panel address 2048; model 49's cases put its image
 * start at 1792.
 */
#include "names/names_defaults.h"
#include "names/names_record.h"
#include "names/names_transfer.h"
#include "names/text_entry.h"

#include "../editor/shown_text.h"

#include <gtest/gtest.h>

namespace vxp::names {
namespace {

// Returns a zero-filled buffer of the given width with the values at its start; for example
// bytes({0x41}) is 'A' followed by kEntrySize - 1 zeros.
QByteArray bytes(std::initializer_list<int> values, int width = kEntrySize) {
    QByteArray result(width, '\0');
    int i = 0;
    for (int value : values)
        result[i++] = static_cast<char>(value);
    return result;
}

// A names image with no zero byte, each byte telling where it lies.
QByteArray pattern(int size) {
    QByteArray image(size, '\0');
    for (int i = 0; i < size; ++i)
        image[i] = static_cast<char>(i % 251 + 1);
    return image;
}

struct EntryCase {
    const char* name;
    QByteArray stored;
    const char* shown;
    QByteArray writtenBack;
};

TEST(TextEntry, storedEntry_readsAsShownAndWritesBackZeroFilled) {
    const QByteArray sixteenLetters("ABCDEFGHIJKLMNOP");
    // An entry is 16 bytes, and at most 14 are read as text; writing back always zero-fills the
    // rest. A byte with no panel character is dropped on reading, so its write-back is shorter
    // than what was stored.
    const EntryCase cases[] = {
        {"plain", bytes({0x53, 0x61, 0x6C, 0x61, 0x20, 0x4A, 0x61, 0x6E, 0x74, 0x61, 0x72}), "Sala Jantar",
         bytes({0x53, 0x61, 0x6C, 0x61, 0x20, 0x4A, 0x61, 0x6E, 0x74, 0x61, 0x72})},
        {"panel letter", bytes({0x50, 0x6F, 0x72, 0x74, 0x7F, 0x6F}), "Portão",
         bytes({0x50, 0x6F, 0x72, 0x74, 0x7F, 0x6F})},
        {"no panel character", bytes({'A', 0x01, 'B', 0xB5, 'C'}), "ABC", bytes({'A', 'B', 'C'})},
        {"last two bytes set", sixteenLetters, "ABCDEFGHIJKLMN",
         sixteenLetters.left(14) + QByteArray(2, '\0')},
    };
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(readEntry(c.stored), QString::fromUtf8(c.shown));
        EXPECT_EQ(entryBytes(QString::fromUtf8(c.shown)), c.writtenBack);
    }
}

TEST(TextEntry, keypadMessage_keepsAllTwentyFourCharacters) {
    const QString message = QStringLiteral("Bem-vindo ao Condomínio");
    // The stored form is kKeypadMessageLength bytes whatever the input length.
    const QByteArray stored = keypadMessageBytes(message + QStringLiteral("XYZ"));
    ASSERT_EQ(stored.size(), kKeypadMessageLength);
    // The message has 23 characters, including "í", so the 24th kept character is "X" and "YZ" is
    // dropped.
    EXPECT_EQ(readKeypadMessage(stored), message + u'X');
}

struct KeypadCase {
    catalog::ModelCode model;
    std::vector<ByteRange> pieces; // offsets in the names image
};

// Model 65 splits the message into two 12-character pieces at addresses 8645 and 8661; model 49
// splits it at image offsets 0 and 16; model 37 keeps one 24-byte piece at 86432.
TEST(NamesRecord, keypadMessage_isStoredInTheModelsPieces) {
    const KeypadCase cases[] = {
        {65, {{8645 - 2048, 12}, {8661 - 2048, 12}}},
        {49, {{0, 12}, {16, 12}}},
        {37, {{86432, 24}}},
    };
    const QString message = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWX");
    for (const KeypadCase& c : cases) {
        SCOPED_TRACE(int(c.model));
        NamesRecord record(c.model);
        record.setKeypadMessage(message);
        // Expected starts all zero, so the test also checks that nothing outside the pieces is
        // written.
        QByteArray expected(record.pack().size(), '\0');
        int from = 0;
        for (const ByteRange& piece : c.pieces) {
            expected.replace(piece.offset, piece.length, message.mid(from, piece.length).toLatin1());
            from += piece.length;
        }
        EXPECT_EQ(record.pack(), expected);
        EXPECT_EQ(record.keypadMessage(), message);
    }
}

TEST(NamesRecord, keypadMessage_isNotKeptWhereTheModelHasNone) {
    // These models have no place for the message, so setting it leaves the packed image equal to
    // an empty record's. Model 32 is among them even though the page shows its keypad group.
    for (catalog::ModelCode model : {24, 32, 46}) {
        NamesRecord record(model);
        record.setKeypadMessage(QStringLiteral("Bom dia"));
        EXPECT_EQ(record.pack(), NamesRecord(model).pack()) << int(model);
    }
}

TEST(NamesRecord, zoneName_isStoredAtItsPanelAddress) {
    NamesRecord record(24);
    record.setText(NameList::Zones, 2, QStringLiteral("Sala Jantar"));
    // Zone index 2 sits at address 2048 + 2 * 16 = 2080, that is image offset 32.
    EXPECT_EQ(record.pack().mid(2080 - 2048, kEntrySize), entryBytes(QStringLiteral("Sala Jantar")));
    EXPECT_EQ(record.text(NameList::Zones, 2), QStringLiteral("Sala Jantar"));
}

struct PanelNameCase {
    catalog::ModelCode model;
    const char* stored;
    const char* shown;
};

TEST(NamesRecord, shownPanelName_fallsBackToTheModelsName) {
    // Models 97, 65, 37 and 30 show their model's name when the stored name is empty or blank, and
    // for model 97 also when it is "PGM 01". Models 32 and 24 show an empty name whatever is
    // stored.
    const PanelNameCase cases[] = {
        {97, "", "ORX 315 NET"},      {97, "PGM 01", "ORX 315 NET"}, {97, "Loja Centro", "Loja Centro"},
        {65, "   ", "ORX 390 Smart"}, {37, "", "ORX 600"},           {30, "", "ORX 330 EG"},
        {32, "Loja Centro", ""},      {24, "Loja Centro", ""},
    };
    for (const PanelNameCase& c : cases) {
        SCOPED_TRACE(int(c.model));
        NamesRecord record(c.model);
        record.setText(NameList::PanelName, 0, QString::fromUtf8(c.stored));
        EXPECT_EQ(shownPanelName(record), QString::fromUtf8(c.shown));
    }
}

struct KeptByteCase {
    catalog::ModelCode model;
    int offset; // in the names image
    bool kept;
    const char* what;
};

TEST(NamesRecord, packOfDecode_keepsTheRecordsPlacesAndZeroesTheRest) {
    // pack keeps the bytes of every place in the model's layout, even entries the grids do not
    // show, such as zone 64 on model 24. It zeroes the gaps between places.
    const KeptByteCase cases[] = {
        {24, 0, true, "zone 1"},
        {24, 3071 - 2048, true, "zone 64, not shown"},
        {24, 4095 - 2048, true, "user 63, not shown"},
        {24, 4096 - 2048, false, "between users and bus devices"},
        {24, 4367 - 2048, true, "bus device 16, not shown"},
        {24, 4368 - 2048, false, "no panel name"},
        {24, 5136 - 2048, true, "carried byte"},
        {24, 5137 - 2048, false, "after the carried byte"},
        {97, 4383 - 2048, true, "panel name"},
        {46, 5343 - 2048, true, "panic 45"},
        {46, 5358 - 2048, true, "fire"},
        {46, 5136 - 2048, true, "inside panic names"},
        {46, 5344 - 2048, false, "after panic names"},
        {65, 4399 - 2048, true, "bus device 18"},
        {65, 4415 - 2048, true, "panel name"},
        {65, 8657 - 2048, false, "between keypad message halves"},
        {65, 8672 - 2048, true, "keypad message end"},
        {49, 0, true, "keypad message at 1792"},
        {49, 12, false, "after the first half"},
        {49, 2048 - 1792, true, "zone 1"},
        {37, 3999, true, "zone 250"},
        {37, 4000, false, "after the zones"},
        {37, 69631, true, "user 4095"},
        {37, 69632, false, "after the users"},
        {37, 86415, true, "panic 1024"},
        {37, 86455, true, "keypad message end"},
        {37, 86456, false, "after the keypad message"},
        {37, 86927, true, "bus device block end"},
    };
    for (const KeptByteCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.model) + " " + c.what);
        const QByteArray image = pattern(namesPlaces(c.model).imageSize);
        const NamesRecord record = NamesRecord::decode(c.model, image);
        ASSERT_EQ(record.pack().size(), image.size());
        EXPECT_EQ(record.pack()[c.offset], c.kept ? image[c.offset] : '\0');
        // Decoding the packed image must give back the same record.
        EXPECT_EQ(NamesRecord::decode(c.model, record.pack()), record);
    }
}

TEST(NamesRecord, decodeOfAShortImage_readsTheMissingBytesAsZero) {
    const QByteArray image = entryBytes(QStringLiteral("Garagem"));
    // decode reads an image shorter than the layout as if zero-padded, and pack still returns the
    // full 10000 bytes for model 24.
    const NamesRecord record = NamesRecord::decode(24, image);
    EXPECT_EQ(record.text(NameList::Zones, 0), QStringLiteral("Garagem"));
    EXPECT_EQ(record.pack().size(), 10000);
}

TEST(NamesRecord, inLayoutOf_copiesEveryListEntryByEntry) {
    NamesRecord source(65);
    source.setText(NameList::Zones, 63, QStringLiteral("Portão"));
    source.setText(NameList::Users, 0, QStringLiteral("Ana"));
    source.setText(NameList::BusDevices, 17, QStringLiteral("Expansor"));
    source.setText(NameList::Panic, 44, QStringLiteral("Caixa"));
    source.setKeypadMessage(QStringLiteral("Bom dia"));

    // Texts are copied by list and index, not by byte offset; the last line checks that the same
    // model gives an equal record.
    const NamesRecord large = source.inLayoutOf(37);
    EXPECT_EQ(large.model(), 37);
    EXPECT_EQ(large.text(NameList::Zones, 63), QStringLiteral("Portão"));
    EXPECT_EQ(large.text(NameList::Users, 0), QStringLiteral("Ana"));
    EXPECT_EQ(large.text(NameList::BusDevices, 17), QStringLiteral("Expansor"));
    EXPECT_EQ(large.text(NameList::Panic, 44), QStringLiteral("Caixa"));
    EXPECT_EQ(large.keypadMessage(), QStringLiteral("Bom dia"));
    EXPECT_EQ(source.inLayoutOf(65), source);
}

TEST(NamesTransfer, largePanelBuffers_makeTheStoredImageAndBack) {
    const QByteArray image = pattern(namesPlaces(37).imageSize);
    // The upload image splits into a main buffer of kLargeTextMemorySize and a 640-byte second
    // buffer. Only its first kLargeDeviceBlockSize bytes are used; the rest stay zero.
    NamesTransferBuffers upload = uploadBuffers(37, image);
    EXPECT_EQ(upload.names.size(), kLargeTextMemorySize);
    EXPECT_EQ(upload.secondNames.size(), 640);
    EXPECT_EQ(upload.secondNames.mid(kLargeDeviceBlockSize), QByteArray(640 - kLargeDeviceBlockSize, '\0'));
    EXPECT_EQ(upload.images().secondNames, &upload.secondNames);
    // Joining the two buffers rebuilds the original image.
    EXPECT_EQ(namesImage(37, upload), image);
}

TEST(NamesTransfer, mainFamilyBuffers_areOneNamesImage) {
    const QByteArray image = pattern(10000);
    // Model 65 uses one buffer equal to the image, with no second buffer; download buffers start
    // as 10000 zero bytes.
    NamesTransferBuffers upload = uploadBuffers(65, image);
    EXPECT_EQ(upload.names, image);
    EXPECT_EQ(upload.images().names, &upload.names);
    EXPECT_EQ(upload.images().secondNames, nullptr);
    EXPECT_EQ(downloadBuffers(65).names, QByteArray(10000, '\0'));
}

struct RowTextCase {
    NameList list;
    int index;
    const char* number;
    const char* text;
};

TEST(RowTexts, defaultRows_areNumberedByList) {
    // Bus devices are numbered 01 upward across the whole list, while each kind's default text
    // restarts its own count; index 4 is "05" but "[Receptor] 01". The panel name's default text
    // is model 97's name.
    const RowTextCase cases[] = {
        {NameList::Zones, 0, "01", "[Zona] 01"},           {NameList::Users, 0, "00", "[Usuário] [Master]"},
        {NameList::Users, 3999, "3999", "[Usuário] 3999"}, {NameList::BusDevices, 3, "04", "[Teclado] 04"},
        {NameList::BusDevices, 4, "05", "[Receptor] 01"},  {NameList::BusDevices, 11, "12", "[PGM] 04"},
        {NameList::BusDevices, 28, "29", "[Zonas] 17"},    {NameList::Panic, 44, "45", "[Pânico SF] 45"},
        {NameList::Fire, 0, "01", "[Incêndio SF] 01"},     {NameList::PanelName, 0, "[Nome]", "ORX 315 NET"},
    };
    for (const RowTextCase& c : cases) {
        SCOPED_TRACE(c.text);
        const QString number = editor::shownText(c.number);
        const QString text = editor::shownText(c.text);
        const RowTexts texts(97);
        EXPECT_EQ(texts.number(c.list, c.index), number);
        EXPECT_EQ(texts.defaultText(c.list, c.index), text);
    }
}

} // namespace
} // namespace vxp::names
