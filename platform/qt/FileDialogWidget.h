#pragma once

#include "FileDialogs.h"

#include <QByteArray>
#include <QFileDialog>
#include <QList>
#include <QStringList>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Platform {

class NameFilterProxyModel;

// The Qt dialog behind GetOpenFileNameA and GetSaveFileNameA, set up from
// an OPENFILENAME record. It is always Qt's own (non-native) dialog, so it
// behaves the same everywhere and can be driven in tests.
//
// Qt shows the folders and lets the user move about; the name box alone
// says what the user chose. accept() reads it as written: a list of quoted
// names, a pattern that narrows the list, a folder to open, or file names,
// each taken inside the folder shown. The checks the record asks for (file
// must exist, confirm overwrite) are made on the file's real bytes, because
// Qt cannot see files whose names are not valid UTF-8.
class FileDialogWidget : public QFileDialog
{
    Q_OBJECT

public:
    enum class Kind { Open, Save };

    FileDialogWidget(const OPENFILENAME &record, Kind kind, QWidget *owner);

    // After acceptance: the chosen paths as the file system's bytes, the
    // folder they were chosen in, the chosen filter (from 1; 0 when the
    // record had none), and the record's flags with the read-only box's
    // state in OFN_READONLY.
    const QList<QByteArray> &chosenPaths() const { return m_chosenPaths; }
    const QByteArray &chosenFolder() const { return m_chosenFolder; }
    std::uint32_t chosenFilterIndex() const;
    std::uint32_t resultFlags() const;

    // The read-only box, or nullptr when it is hidden.
    QCheckBox *readOnlyBox() const { return m_readOnlyBox; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What accepting the name box's text would do.
    struct Plan
    {
        enum class Step { Nothing, Refuse, OpenFolder, Narrow, Choose };
        Step step = Step::Nothing;
        QString message; // Refuse
        QString folder; // OpenFolder, Narrow: the folder to show, or empty
        QStringList patterns; // Narrow
        QString boxText; // Narrow: what the box keeps
        QList<QByteArray> paths; // Choose
        QByteArray chosenFolder; // Choose
    };

    Plan planFor(const QString &text) const;
    Plan planForPattern(const QString &name) const;
    QByteArray shownFolder() const;
    QByteArray pathOf(const QString &name) const;
    QByteArray withDefaultSuffix(const QByteArray &path) const;
    QString refusal(const QString &name, const char *why) const;
    bool confirmReplace(const QByteArray &path);
    void openFolder(const QString &folder);
    void updateAcceptButton();
    void keepNameOutsideFolder(const QString &text);

    void setUpFilters(const OPENFILENAME &record);
    void useFilterAt(int index);
    void renameForFilter(int previous, int index);
    QString extensionOfFilter(int index) const;
    void setUpStartingPoint(const OPENFILENAME &record);
    void addReadOnlyBox(bool ticked);
    bool allowsSeveralFiles() const;
    QLineEdit *nameBox() const;

    Kind m_kind;
    std::uint32_t m_flags;
    QStringList m_nameFilters;
    // Each filter's patterns, trimmed, in the filter box's order.
    QList<QStringList> m_patterns;
    int m_filterShown = -1;
    NameFilterProxyModel *m_nameFilter = nullptr;
    // Kept here rather than given to Qt, which would put it on a typed
    // folder's name too.
    QString m_defaultSuffix;
    std::uint32_t m_requestedFilterIndex;
    QList<QByteArray> m_knownPaths;
    QList<QByteArray> m_chosenPaths;
    QByteArray m_chosenFolder;
    QCheckBox *m_readOnlyBox = nullptr;
    QPushButton *m_acceptButton = nullptr;
    // The name box while Qt takes a file that went away off its list.
    QString m_nameBeforeRemoval;
    bool m_acceptable = false;
};

} // namespace Platform
