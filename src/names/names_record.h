#pragma once
// The names record: the keypad texts of one panel as the "Mensagens" page
// edits them. It keeps the bytes of every place the model's layout holds,
// so entries the page does not show (zones beyond the model's count, spare
// users, spare bus-device entries, carried bytes) go back to the panel
// exactly as they were read. Everything outside those places is zero.
#include "names/names_places.h"

#include <QByteArray>
#include <QString>

namespace vxp::names {

class NamesRecord {
  public:
    // An empty record of the model's layout.
    explicit NamesRecord(catalog::ModelCode model = 0);

    // The record's places taken out of a names image; bytes the image lacks
    // read as zero.
    static NamesRecord decode(catalog::ModelCode model, const QByteArray& image);
    // A names image of the stored size holding only the record's places.
    const QByteArray& pack() const { return image_; }

    catalog::ModelCode model() const { return model_; }
    const NamesPlaces& places() const { return places_; }

    // Entry index counts from 0 within the list (users: 0 is the master).
    // An index the list does not hold reads empty and is not written.
    QString text(NameList list, int index) const;
    void setText(NameList list, int index, const QString& text);
    // Empty, and never written, for a model without a keypad message.
    QString keypadMessage() const;
    void setKeypadMessage(const QString& text);

    // Another record's entries put in this record's layout, list by list:
    // the same record when the models match.
    NamesRecord inLayoutOf(catalog::ModelCode model) const;

    friend bool operator==(const NamesRecord& a, const NamesRecord& b) {
        return a.model_ == b.model_ && a.image_ == b.image_;
    }

  private:
    int entryOffset(NameList list, int index) const; // -1 when not held
    QByteArray keypadMessageBytes() const;
    void putKeypadMessageBytes(const QByteArray& bytes); // 24 bytes, cut into the pieces

    catalog::ModelCode model_;
    NamesPlaces places_;
    QByteArray image_;
};

// What the page shows as the panel's name: the stored one, or the model's own
// name while the stored one is blank or still reads "PGM 01".
QString shownPanelName(const NamesRecord& record);

} // namespace vxp::names
