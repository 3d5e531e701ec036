#pragma once
// The grid of the large panel's "Senhas" page over its data: the four fixed
// users (whose permission cells show "Y" and only whose passwords are
// stored), then one row per numbered user in number order. A cell the
// operator changes reports changed(); with marking on, a cell whose setting
// differs between the working copy and the reference is drawn red.
#include "editor/users/users_settings.h"

#include <QAbstractTableModel>

namespace vxp::editor {

class UsersTableModel final : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kFirstUserRow = kFixedUsers;
    // The columns: the row's title, the password, the expiry, then the
    // permissions in the order of UserPermission.
    enum Column { TitleColumn, PasswordColumn, ExpiryColumn, FirstPermissionColumn };
    // The texts a permission cell takes ("N", "Y"), and the entry mask of a
    // password cell (as many digits as the password takes).
    static constexpr int kChoicesRole = Qt::UserRole + 1;
    static constexpr int kInputMaskRole = Qt::UserRole + 2;

    UsersTableModel(WorkingCopy& copy, const WorkingCopy& reference, QObject* parent = nullptr);

    void load() { load(loadUsersSettings(copy_)); }
    // The rows of users read from the copy already.
    void load(UsersSettings page);
    void save() const { saveUsersSettings(page_, copy_); }
    const UsersSettings& page() const { return page_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    void setMarking(bool on);
    // "Senha com 6 dígitos" clicked on "Geral 1": the passwords take the new length.
    void setSixDigits(bool sixDigits);

    // The grid row of the last row written, or -1.
    int add(const UserRange& range, const UserSettings& settings);
    int remove(const UserRange& range);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A password is empty or takes exactly its length in digits, an expiry
    // a number of hours up to 65535, a permission cell "Y" or "N"; anything
    // else is refused.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

  signals:
    void changed();

  private:
    QString cellText(int row, int column) const;
    int passwordLength(int row) const;
    bool sameInReference(int row, int column) const;

    WorkingCopy& copy_;
    const WorkingCopy& reference_;
    UsersSettings page_;
    bool readOnly_ = false;
    bool marking_ = false;
};

} // namespace vxp::editor
