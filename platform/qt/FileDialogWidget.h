#pragma once

#include "FileDialogs.h"

#include <QByteArray>
#include <QFileDialog>
#include <QList>
#include <QStringList>

class QCheckBox;

namespace Platform {

class NameFilterProxyModel;

// The Qt dialog behind GetOpenFileNameA and GetSaveFileNameA, set up from
// an OPENFILENAME record. It is always Qt's own (non-native) dialog, so it
// behaves the same everywhere and can be driven in tests. It checks what
// the record asks for itself (file must exist, confirm overwrite) on the
// file's real bytes, because Qt cannot see files whose names are not valid
// UTF-8.
class FileDialogWidget : public QFileDialog
{
    Q_OBJECT

public:
    enum class Kind { Open, Save };

    FileDialogWidget(const OPENFILENAME &record, Kind kind, QWidget *owner);

    // After acceptance: the chosen paths as the file system's bytes, the
    // chosen filter (from 1; 0 when the record had none), and the record's
    // flags with the read-only box's state in OFN_READONLY.
    const QList<QByteArray> &chosenPaths() const { return m_chosenPaths; }
    std::uint32_t chosenFilterIndex() const;
    std::uint32_t resultFlags() const;

    // The read-only box, or nullptr when it is hidden.
    QCheckBox *readOnlyBox() const { return m_readOnlyBox; }

public slots:
    void accept() override;

private:
    void setUpFilters(const OPENFILENAME &record);
    void usePatternsAt(int index);
    void renameForPatternsAt(int index);
    QByteArray withDefaultSuffix(const QByteArray &path) const;
    void setUpStartingPoint(const OPENFILENAME &record);
    void addReadOnlyBox(bool ticked);
    bool confirmChoice(const QList<QByteArray> &paths);
    bool allowsSeveralFiles() const;

    Kind m_kind;
    std::uint32_t m_flags;
    QStringList m_nameFilters;
    // Each filter's patterns, trimmed, in the filter box's order.
    QList<QStringList> m_patterns;
    NameFilterProxyModel *m_nameFilter = nullptr;
    // Kept here rather than given to Qt, which would put it on a typed
    // folder's name too.
    QString m_defaultSuffix;
    std::uint32_t m_requestedFilterIndex;
    QList<QByteArray> m_knownPaths;
    QList<QByteArray> m_chosenPaths;
    QCheckBox *m_readOnlyBox = nullptr;
};

} // namespace Platform
