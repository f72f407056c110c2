#include "FileDialogWidget.h"

#include "AnsiText.h"
#include "NameFilterProxyModel.h"
#include "NativeFileNames.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>

#include <cstring>

namespace Platform {

namespace {

QByteArray nativeFileNamePart(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

} // namespace

FileDialogWidget::FileDialogWidget(const OPENFILENAME &record, Kind kind, QWidget *owner)
    : QFileDialog(owner)
    , m_kind(kind)
    , m_flags(record.Flags)
    , m_requestedFilterIndex(record.nFilterIndex)
{
    setOption(DontUseNativeDialog);
    setOption(HideNameFilterDetails);
    // Existence and overwriting are checked in accept(), on the real bytes.
    setOption(DontConfirmOverwrite);
    setAcceptMode(kind == Kind::Save ? AcceptSave : AcceptOpen);
    setFileMode(allowsSeveralFiles() ? ExistingFiles : AnyFile);
    setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);

    if (record.lpstrTitle && *record.lpstrTitle)
        setWindowTitle(fromAnsi(record.lpstrTitle));
    if (record.lpstrDefExt && *record.lpstrDefExt) {
        m_defaultSuffix = fromAnsi(record.lpstrDefExt);
        if (m_defaultSuffix.startsWith(u'.'))
            m_defaultSuffix.remove(0, 1);
    }
    setUpFilters(record);
    setUpStartingPoint(record);
    if (kind == Kind::Open && !(m_flags & OFN_HIDEREADONLY))
        addReadOnlyBox(m_flags & OFN_READONLY);
}

void FileDialogWidget::setUpFilters(const OPENFILENAME &record)
{
    for (const FilterPair &pair : readFilterList(record.lpstrFilter)) {
        QStringList patterns;
        for (const QString &pattern : fromAnsi(pair.patterns).split(u';')) {
            if (const QString trimmed = pattern.trimmed(); !trimmed.isEmpty())
                patterns << trimmed;
        }
        m_patterns << patterns;
        // Qt lists every name; our own filter on its model applies the
        // caller's patterns as written, which Qt's pattern syntax cannot
        // carry. "(*)" only gives the description a form Qt can shorten.
        m_nameFilters << fromAnsi(pair.description) + QLatin1String(" (*)");
    }
    if (m_nameFilters.isEmpty())
        return;
    m_nameFilter = new NameFilterProxyModel(this);
    setProxyModel(m_nameFilter);
    setNameFilters(m_nameFilters);
    const qsizetype index
        = m_requestedFilterIndex >= 1 && m_requestedFilterIndex <= m_nameFilters.size()
        ? m_requestedFilterIndex - 1
        : 0;
    // Pairs are told apart by position: with the patterns hidden, two pairs
    // may show the same description, and selecting by text would always
    // land on the first of them.
    auto *combo = findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    if (!combo) {
        selectNameFilter(m_nameFilters.at(index));
        usePatternsAt(static_cast<int>(index));
        return;
    }
    combo->setCurrentIndex(static_cast<int>(index));
    usePatternsAt(static_cast<int>(index));
    connect(combo, &QComboBox::currentIndexChanged, this, &FileDialogWidget::usePatternsAt);
    connect(combo, &QComboBox::activated, this, &FileDialogWidget::renameForPatternsAt);
}

void FileDialogWidget::usePatternsAt(int index)
{
    if (m_nameFilter && index >= 0 && index < m_patterns.size())
        m_nameFilter->setPatterns(m_patterns.at(index));
}

// A name typed for saving takes the extension of the filter the user picks,
// so that "report.txt" becomes "report.log" when the log filter is chosen.
// Only a plain extension is taken: a wildcard in it names no file.
void FileDialogWidget::renameForPatternsAt(int index)
{
    if (m_kind != Kind::Save || index < 0 || index >= m_patterns.size()
        || m_patterns.at(index).isEmpty())
        return;
    const QString extension = QFileInfo(m_patterns.at(index).front()).suffix();
    auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!edit || extension.isEmpty() || extension.contains(u'*') || extension.contains(u'?'))
        return;
    QString name = edit->text();
    const QString oldExtension = QFileInfo(name).suffix();
    if (oldExtension.isEmpty())
        return;
    name.replace(name.size() - oldExtension.size(), oldExtension.size(), extension);
    if (auto *list = findChild<QListView *>(QStringLiteral("listView")))
        list->clearSelection();
    edit->setText(name);
}

void FileDialogWidget::setUpStartingPoint(const OPENFILENAME &record)
{
    QByteArray folder;
    if (record.lpstrInitialDir && *record.lpstrInitialDir) {
        folder = record.lpstrInitialDir;
        m_knownPaths << folder;
        setDirectory(NativeFileNames::toDisplay(folder));
    }
    if (!record.lpstrFile || record.nMaxFile == 0)
        return;
    const QByteArray file(
        record.lpstrFile, static_cast<qsizetype>(strnlen(record.lpstrFile, record.nMaxFile)));
    if (file.isEmpty())
        return;
    QByteArray fullPath = file;
    if (!file.startsWith('/')) {
        const QByteArray base = folder.isEmpty() ? QFile::encodeName(QDir::currentPath()) : folder;
        fullPath = base.endsWith('/') ? base + file : base + '/' + file;
    }
    m_knownPaths << fullPath;
    selectFile(NativeFileNames::toDisplay(fullPath));
}

void FileDialogWidget::addReadOnlyBox(bool ticked)
{
    m_readOnlyBox = new QCheckBox(tr("Open as &read-only"), this);
    m_readOnlyBox->setObjectName(QStringLiteral("readOnlyBox"));
    m_readOnlyBox->setChecked(ticked);
    if (auto *grid = qobject_cast<QGridLayout *>(layout()))
        grid->addWidget(m_readOnlyBox, grid->rowCount(), 0, 1, grid->columnCount());
    else if (layout())
        layout()->addWidget(m_readOnlyBox);
}

std::uint32_t FileDialogWidget::chosenFilterIndex() const
{
    if (m_nameFilters.isEmpty())
        return m_requestedFilterIndex;
    // The combo box tells filters with the same text apart; the name alone
    // would always give the first of them.
    if (const auto *combo = findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        combo && combo->currentIndex() >= 0)
        return static_cast<std::uint32_t>(combo->currentIndex() + 1);
    return static_cast<std::uint32_t>(m_nameFilters.indexOf(selectedNameFilter()) + 1);
}

bool FileDialogWidget::allowsSeveralFiles() const
{
    return m_kind == Kind::Open && (m_flags & OFN_ALLOWMULTISELECT);
}

std::uint32_t FileDialogWidget::resultFlags() const
{
    if (!m_readOnlyBox)
        return m_flags;
    return m_readOnlyBox->isChecked() ? m_flags | OFN_READONLY : m_flags & ~OFN_READONLY;
}

void FileDialogWidget::accept()
{
    const QStringList files = selectedFiles();
    if (files.isEmpty())
        return;
    const auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (edit && edit->text() == QLatin1String("..")) {
        QFileDialog::accept(); // goes up one folder
        return;
    }
    // Qt reads every quoted name in the name box, whatever the mode; a
    // caller that asked for one file reads the record as one path.
    if (files.size() > 1 && !allowsSeveralFiles()) {
        QMessageBox::warning(this, windowTitle(),
            tr("%1\nThe file name is not valid.").arg(edit ? edit->text() : files.join(u' ')));
        return;
    }
    QList<QByteArray> paths;
    for (const QString &file : files) {
        const QByteArray path = NativeFileNames::resolve(file, m_knownPaths);
        if (NativeFileNames::isDirectory(path)) {
            // A folder is opened, not chosen; Qt can open only those whose
            // names it can show.
            if (QFileInfo(file).isDir())
                QFileDialog::accept();
            return;
        }
        paths << withDefaultSuffix(path);
    }
    if (!confirmChoice(paths))
        return;
    m_chosenPaths = paths;
    QDialog::accept();
}

// The default extension goes on a chosen name with no dot of its own; a
// name typed with a dot, even a final one ("report."), is taken as typed.
QByteArray FileDialogWidget::withDefaultSuffix(const QByteArray &path) const
{
    if (m_defaultSuffix.isEmpty() || nativeFileNamePart(path).contains('.'))
        return path;
    return path + '.' + QFile::encodeName(m_defaultSuffix);
}

bool FileDialogWidget::confirmChoice(const QList<QByteArray> &paths)
{
    if (m_flags & OFN_FILEMUSTEXIST) {
        for (const QByteArray &path : paths) {
            if (NativeFileNames::exists(path))
                continue;
            QMessageBox::warning(this, windowTitle(),
                tr("%1\nFile not found.\nPlease verify the correct file name "
                   "was given.")
                    .arg(NativeFileNames::toDisplay(nativeFileNamePart(path))));
            return false;
        }
    }
    if (m_kind == Kind::Save && (m_flags & OFN_OVERWRITEPROMPT) && paths.size() == 1
        && NativeFileNames::exists(paths.front())) {
        const auto answer = QMessageBox::warning(this, windowTitle(),
            tr("%1 already exists.\nDo you want to replace it?")
                .arg(NativeFileNames::toDisplay(nativeFileNamePart(paths.front()))),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        return answer == QMessageBox::Yes;
    }
    return true;
}

} // namespace Platform
