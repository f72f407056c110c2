#include "FileDialogWidget.h"

#include "AnsiText.h"
#include "NameFilterProxyModel.h"
#include "NativeFileNames.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

#include <cstring>

namespace Platform {

namespace {

QByteArray nativeFileNamePart(const QByteArray &path)
{
    return path.mid(path.lastIndexOf('/') + 1);
}

QByteArray joinNative(const QByteArray &folder, const QByteArray &name)
{
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool hasWildcard(const QString &name)
{
    return name.contains(u'*') || name.contains(u'?');
}

// The names in the name box. Only a text made wholly of quoted names
// separated by blanks is a list; any other text is one name, quotes and
// all, since a quote is a legal character in a file name.
QStringList namesIn(const QString &text)
{
    static const QRegularExpression list(QStringLiteral("^\\s*\"[^\"]+\"(?:\\s+\"[^\"]+\")*\\s*$"));
    if (!list.match(text).hasMatch())
        return {text};
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    QStringList names;
    for (auto match = quoted.globalMatch(text); match.hasNext();)
        names << match.next().captured(1);
    return names;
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
    // Files may come and go while the dialog is open. When a file the list
    // had selected goes, Qt moves the selection on and writes the next
    // file's name into the box; but the user chose the name, not its row,
    // so the box keeps it. These run before the list hears of the change.
    if (auto *files = findChild<QFileSystemModel *>()) {
        connect(files, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this] { m_nameBeforeRemoval = nameBox() ? nameBox()->text() : QString(); });
        connect(files, &QAbstractItemModel::rowsRemoved, this, [this] {
            QLineEdit *box = nameBox();
            if (box && box->text() != m_nameBeforeRemoval)
                box->setText(m_nameBeforeRemoval);
        });
    }
    // Qt lists every name; our own filter on its model applies the caller's
    // patterns, and those the user types, as written.
    m_nameFilter = new NameFilterProxyModel(this);
    setProxyModel(m_nameFilter);
    setUpFilters(record);
    setUpStartingPoint(record);
    if (kind == Kind::Open && !(m_flags & OFN_HIDEREADONLY))
        addReadOnlyBox(m_flags & OFN_READONLY);

    // Qt sets the accept button by its own reading of the dialog; it is
    // kept to what accept() would do with the name box as it stands.
    if (auto *buttons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
        m_acceptButton
            = buttons->button(kind == Kind::Save ? QDialogButtonBox::Save : QDialogButtonBox::Open);
    if (m_acceptButton)
        m_acceptButton->installEventFilter(this);
    if (QLineEdit *box = nameBox()) {
        connect(box, &QLineEdit::textChanged, this, &FileDialogWidget::keepNameOutsideFolder);
        connect(box, &QLineEdit::textChanged, this, &FileDialogWidget::updateAcceptButton);
    }
    connect(this, &QFileDialog::directoryEntered, this, &FileDialogWidget::updateAcceptButton);
    if (auto *list = findChild<QListView *>(QStringLiteral("listView"));
        list && list->selectionModel())
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &FileDialogWidget::updateAcceptButton);
    // Files may come and go while the dialog is open.
    if (QAbstractItemModel *files = m_nameFilter->sourceModel()) {
        connect(
            files, &QAbstractItemModel::rowsInserted, this, &FileDialogWidget::updateAcceptButton);
        connect(
            files, &QAbstractItemModel::rowsRemoved, this, &FileDialogWidget::updateAcceptButton);
    }
    updateAcceptButton();
}

QLineEdit *FileDialogWidget::nameBox() const
{
    return findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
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
        // "(*)" only gives the description a form Qt can shorten; the
        // patterns themselves are applied by m_nameFilter, since Qt's
        // pattern syntax cannot carry them.
        m_nameFilters << fromAnsi(pair.description) + QLatin1String(" (*)");
    }
    if (m_nameFilters.isEmpty())
        return;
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
        useFilterAt(static_cast<int>(index));
        return;
    }
    combo->setCurrentIndex(static_cast<int>(index));
    useFilterAt(static_cast<int>(index));
    connect(combo, &QComboBox::currentIndexChanged, this, [this](int picked) {
        const int previous = m_filterShown;
        useFilterAt(picked);
        renameForFilter(previous, picked);
    });
}

void FileDialogWidget::useFilterAt(int index)
{
    m_filterShown = index;
    if (index >= 0 && index < m_patterns.size())
        m_nameFilter->setPatterns(m_patterns.at(index));
}

// The extension a filter gives a name: what follows the first dot of its
// first pattern that holds no wildcard ("*.tar.gz" gives "tar.gz"; "*.*"
// and "*.t?t" give none, since a wildcard names no file).
QString FileDialogWidget::extensionOfFilter(int index) const
{
    if (index < 0 || index >= m_patterns.size() || m_patterns.at(index).isEmpty())
        return {};
    const QString &pattern = m_patterns.at(index).front();
    const QString name = pattern.mid(pattern.lastIndexOf(u'/') + 1);
    for (qsizetype dot = name.indexOf(u'.'); dot >= 0; dot = name.indexOf(u'.', dot + 1)) {
        const QString extension = name.mid(dot + 1);
        if (!extension.isEmpty() && !hasWildcard(extension))
            return extension;
    }
    return {};
}

// A name typed for saving takes the extension of the filter the user picks:
// "report.txt" becomes "report.log" when the log filter is chosen. A name
// that ends in the whole extension of the filter picked before loses all
// of it ("archive.tar.gz" to "archive.txt"); otherwise only what follows
// its last dot goes. A name whose only dot is its first character has no
// extension, and a quoted name keeps its quotes.
void FileDialogWidget::renameForFilter(int previous, int index)
{
    QLineEdit *box = nameBox();
    const QString extension = extensionOfFilter(index);
    if (m_kind != Kind::Save || !box || extension.isEmpty())
        return;
    const QString text = box->text();
    const QStringList names = namesIn(text);
    if (names.size() != 1 || hasWildcard(names.front()))
        return;
    const bool quoted = names.front() != text;
    const QString &name = names.front();
    const qsizetype start = name.lastIndexOf(u'/') + 1;
    const QString fileName = name.mid(start);
    const auto endsIn = [&fileName](const QString &ending) {
        return !ending.isEmpty() && fileName.size() > ending.size() + 1
            && fileName.endsWith(u'.' + ending, Qt::CaseInsensitive);
    };
    if (endsIn(extension))
        return;
    qsizetype cut = 0;
    if (const QString before = extensionOfFilter(previous); endsIn(before)) {
        cut = name.size() - before.size();
    } else {
        const qsizetype dot = fileName.lastIndexOf(u'.');
        if (dot <= 0)
            return;
        cut = start + dot + 1;
    }
    const QString renamed = name.left(cut) + extension;
    if (auto *list = findChild<QListView *>(QStringLiteral("listView")))
        list->clearSelection();
    box->setText(quoted ? u'"' + renamed + u'"' : renamed);
}

// The starting name is shown as the dialog shows any path: its folder
// without "." or ".." parts, the name in the box. A name ending in "/" is
// a folder to open with an empty box; a name with a wildcard narrows the
// list as a typed one does.
void FileDialogWidget::setUpStartingPoint(const OPENFILENAME &record)
{
    const QByteArray current = QFile::encodeName(QDir::currentPath());
    QByteArray folder;
    if (record.lpstrInitialDir && *record.lpstrInitialDir) {
        const QByteArray initial(record.lpstrInitialDir);
        folder = NativeFileNames::cleanPath(
            initial.startsWith('/') ? initial : joinNative(current, initial));
        m_knownPaths << folder;
        setDirectory(NativeFileNames::toDisplay(folder));
    }
    if (!record.lpstrFile || record.nMaxFile == 0)
        return;
    const QByteArray file(
        record.lpstrFile, static_cast<qsizetype>(strnlen(record.lpstrFile, record.nMaxFile)));
    if (file.isEmpty())
        return;
    const QByteArray fullPath = NativeFileNames::cleanPath(
        file.startsWith('/') ? file : joinNative(folder.isEmpty() ? current : folder, file));
    m_knownPaths << fullPath;
    if (file.endsWith('/')) {
        setDirectory(NativeFileNames::toDisplay(fullPath));
        return;
    }
    const qsizetype slash = fullPath.lastIndexOf('/');
    const QByteArray parent = slash <= 0 ? QByteArray("/") : fullPath.left(slash);
    m_knownPaths << parent;
    setDirectory(NativeFileNames::toDisplay(parent));
    const QString name = NativeFileNames::toDisplay(fullPath.mid(slash + 1));
    if (hasWildcard(name)) {
        const Plan plan = planForPattern(name);
        if (plan.step == Plan::Step::Narrow)
            m_nameFilter->setPatterns(plan.patterns);
    }
    if (QLineEdit *box = nameBox())
        box->setText(name);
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

// The folder the dialog shows, as the file system's bytes.
QByteArray FileDialogWidget::shownFolder() const
{
    return NativeFileNames::resolve(directory().absolutePath(), m_knownPaths);
}

// A typed name taken inside the folder shown (an absolute one as it is),
// without "." or ".." parts. "~" stands for the home folder, as Qt reads
// it, unless the folder holds an entry of that name.
QByteArray FileDialogWidget::pathOf(const QString &name) const
{
    QString path = name;
    if ((name == u'~' || name.startsWith(QLatin1String("~/")))
        && !NativeFileNames::exists(joinNative(shownFolder(), QFile::encodeName(name))))
        path = QDir::homePath() + name.mid(1);
    if (!path.startsWith(u'/'))
        path = directory().absolutePath() + u'/' + path;
    return NativeFileNames::resolve(path, m_knownPaths);
}

FileDialogWidget::Plan FileDialogWidget::planForPattern(const QString &name) const
{
    Plan plan;
    const qsizetype slash = name.lastIndexOf(u'/');
    const QString folderPart = name.left(slash + 1);
    if (!folderPart.isEmpty()) {
        const QByteArray folder = pathOf(folderPart);
        if (!NativeFileNames::isDirectory(folder)) {
            plan.step = Plan::Step::Refuse;
            plan.message = tr("%1\nThe folder does not exist.\nPlease verify the correct path "
                              "was given.")
                               .arg(folderPart);
            return plan;
        }
        plan.folder = NativeFileNames::toDisplay(folder);
    }
    plan.boxText = name.mid(slash + 1);
    for (const QString &pattern : plan.boxText.split(u';')) {
        if (const QString trimmed = pattern.trimmed(); !trimmed.isEmpty())
            plan.patterns << trimmed;
    }
    if (!plan.patterns.isEmpty())
        plan.step = Plan::Step::Narrow;
    return plan;
}

// What accept() does with `text`: decided here alone, so that the accept
// button can tell whether pressing it (or Enter) would do anything.
FileDialogWidget::Plan FileDialogWidget::planFor(const QString &text) const
{
    Plan plan;
    const auto refuse = [&plan](const QString &message) {
        plan.step = Plan::Step::Refuse;
        plan.message = message;
        plan.paths.clear();
        return plan;
    };
    if (text.trimmed().isEmpty()) {
        // With an empty box, a folder picked in the list is opened.
        const auto *list = findChild<QListView *>(QStringLiteral("listView"));
        const QModelIndexList rows = list && list->selectionModel()
            ? list->selectionModel()->selectedRows()
            : QModelIndexList();
        // Qt may select the folder shown itself, which is no entry of it.
        if (rows.size() == 1 && rows.front().parent() == list->rootIndex()) {
            const QString folder = rows.front().data(QFileSystemModel::FilePathRole).toString();
            if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
                plan.step = Plan::Step::OpenFolder;
                plan.folder = folder;
            }
        }
        return plan;
    }
    const QStringList names = namesIn(text);
    const QString notValid = tr("%1\nThe file name is not valid.");
    // A caller that asked for one file reads the record as one path.
    if (names.size() > 1 && !allowsSeveralFiles())
        return refuse(notValid.arg(text));
    if (names.size() == 1) {
        const QString &name = names.front();
        if (hasWildcard(name))
            return planForPattern(name);
        const QByteArray path = pathOf(name);
        // A folder is opened, not chosen; Qt can open only those whose
        // names it can show.
        if (NativeFileNames::isDirectory(path)) {
            if (!QFileInfo(NativeFileNames::toDisplay(path)).isDir())
                return plan;
            plan.step = Plan::Step::OpenFolder;
            plan.folder = NativeFileNames::toDisplay(path);
            return plan;
        }
        if (name.endsWith(u'/'))
            return refuse(tr("%1\nThe folder does not exist.\nPlease verify the correct path "
                             "was given.")
                              .arg(name));
    }
    for (const QString &name : names) {
        if (hasWildcard(name) || name.endsWith(u'/'))
            return refuse(notValid.arg(name));
        QByteArray path = pathOf(name);
        // In the open dialog a name that is a file as typed is that file.
        if (m_kind == Kind::Save || !NativeFileNames::exists(path))
            path = withDefaultSuffix(path);
        if (NativeFileNames::isDirectory(path))
            return refuse(notValid.arg(name));
        plan.paths << path;
    }
    if (m_flags & OFN_FILEMUSTEXIST) {
        for (const QByteArray &path : std::as_const(plan.paths)) {
            if (!NativeFileNames::exists(path))
                return refuse(tr("%1\nFile not found.\nPlease verify the correct file name "
                                 "was given.")
                                  .arg(NativeFileNames::toDisplay(nativeFileNamePart(path))));
        }
    }
    if (m_kind == Kind::Save) {
        // The caller is to write the file: a name that cannot be written
        // is refused here, decided from the folder's existence and the
        // user's permissions, so that nothing is created to find out.
        for (qsizetype i = 0; i < plan.paths.size(); ++i) {
            switch (NativeFileNames::writableAt(plan.paths.at(i))) {
            case NativeFileNames::Writable::Yes:
                break;
            case NativeFileNames::Writable::NoFolder:
                return refuse(tr("%1\nThe folder does not exist.\nPlease verify the correct "
                                 "path was given.")
                                  .arg(names.at(i)));
            case NativeFileNames::Writable::Denied:
                return refuse(tr("%1\nAccess is denied: this file cannot be written here.\n"
                                 "Please choose another name or folder.")
                                  .arg(names.at(i)));
            }
        }
    }
    plan.step = Plan::Step::Choose;
    plan.chosenFolder = shownFolder();
    return plan;
}

void FileDialogWidget::accept()
{
    QLineEdit *box = nameBox();
    const Plan plan = planFor(box ? box->text() : QString());
    switch (plan.step) {
    case Plan::Step::Nothing:
        return;
    case Plan::Step::Refuse:
        QMessageBox::warning(this, windowTitle(), plan.message);
        return;
    case Plan::Step::OpenFolder:
        openFolder(plan.folder);
        if (box)
            box->clear();
        return;
    case Plan::Step::Narrow:
        if (!plan.folder.isEmpty())
            openFolder(plan.folder);
        m_nameFilter->setPatterns(plan.patterns);
        if (box)
            box->setText(plan.boxText);
        updateAcceptButton();
        return;
    case Plan::Step::Choose:
        break;
    }
    if (m_kind == Kind::Save && (m_flags & OFN_OVERWRITEPROMPT) && plan.paths.size() == 1
        && NativeFileNames::exists(plan.paths.front()) && !confirmReplace(plan.paths.front()))
        return;
    m_chosenPaths = plan.paths;
    m_chosenFolder = plan.chosenFolder;
    QDialog::accept();
}

void FileDialogWidget::openFolder(const QString &folder)
{
    if (auto *list = findChild<QListView *>(QStringLiteral("listView")))
        list->clearSelection();
    setDirectory(folder);
    updateAcceptButton();
}

bool FileDialogWidget::confirmReplace(const QByteArray &path)
{
    const auto answer = QMessageBox::warning(this, windowTitle(),
        tr("%1 already exists.\nDo you want to replace it?")
            .arg(NativeFileNames::toDisplay(nativeFileNamePart(path))),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return answer == QMessageBox::Yes;
}

// The default extension goes on a chosen name with no dot of its own; a
// name typed with a dot, even a final one ("report."), is taken as typed.
QByteArray FileDialogWidget::withDefaultSuffix(const QByteArray &path) const
{
    if (m_defaultSuffix.isEmpty() || nativeFileNamePart(path).contains('.'))
        return path;
    return path + '.' + QFile::encodeName(m_defaultSuffix);
}

// A path written into the box at once (pasted, dropped, or put there by a
// program) makes Qt select that file in the list, and Qt may then write the
// selected file's bare name into the box before the path has even been
// taken in: a name that, in the folder shown, names another file. The path
// as written stays.
void FileDialogWidget::keepNameOutsideFolder(const QString &text)
{
    QLineEdit *box = nameBox();
    const auto *list = findChild<QListView *>(QStringLiteral("listView"));
    if (!box || box->text() == text || !list || !list->selectionModel())
        return;
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    QStringList names;
    for (const QModelIndex &row : rows) {
        if (row.parent() == list->rootIndex())
            return;
        names << row.data().toString();
    }
    QStringList shown = namesIn(box->text());
    names.sort();
    shown.sort();
    if (shown == names)
        box->setText(text);
}

void FileDialogWidget::updateAcceptButton()
{
    const QLineEdit *box = nameBox();
    // Pressing the button does what Enter does, a refusal's message
    // included, so that a mouse user learns why a name is not taken; only
    // where Enter would do nothing at all is the button grey.
    m_acceptable = planFor(box ? box->text() : QString()).step != Plan::Step::Nothing;
    if (m_acceptButton && m_acceptButton->isEnabled() != m_acceptable)
        m_acceptButton->setEnabled(m_acceptable);
}

bool FileDialogWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_acceptButton && event->type() == QEvent::EnabledChange
        && m_acceptButton->isEnabled() != m_acceptable)
        m_acceptButton->setEnabled(m_acceptable);
    return QFileDialog::eventFilter(watched, event);
}

} // namespace Platform
