#pragma once

#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace Platform {

// Narrows a file dialog's list to the files whose names match a caller's
// patterns, keeping every folder so that the user can still move about.
// Qt's own name filters split a pattern at its blanks and read brackets as
// character sets; a caller's pattern is taken as written instead: "*" and
// "?" are its only wildcards, everything else is a literal character, and
// letter case never counts.
class NameFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit NameFilterProxyModel(QObject *parent = nullptr);

    // The patterns of one filter, each already trimmed; "*.*" stands for
    // every file, names without a dot included. No pattern lists every
    // file.
    void setPatterns(const QStringList &patterns);

    // Sorting stays the file system model's own (folders first), which
    // the dialog's header asks for.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    // Matches a whole file name; invalid when every file is listed.
    QRegularExpression m_names;
};

} // namespace Platform
