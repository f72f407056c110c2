// Qt's file and colour dialogs keep their state (folder history, last
// folder, view, sidebar, custom colours) in QtProject.conf, in the user's
// configuration folder that every Qt program shares, and read it back when
// they are made. The program reads no configuration and stores nothing:
// after any use of its dialogs that folder is as it was, and what another Qt
// program saved there shows nowhere.
//
// The tests' usual main gives every test a private configuration folder,
// which would hide both. So each case here prepares a folder, runs a user of
// every dialog (SavedDialogStateUser) as a process of its own in it, and
// then compares everything under it with what it held before.
#include "TemporaryFolder.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Listing = std::map<QString, QByteArray>;

// Everything under `folder`, hidden entries included: each path, relative to
// it, with the bytes of the file, or "<folder>".
Listing contentsOf(const QString &folder)
{
    Listing listing;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QByteArray content = "<folder>";
        if (!it.fileInfo().isDir()) {
            QFile file(path);
            content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
        listing[QDir(folder).relativeFilePath(path)] = content;
    }
    return listing;
}

// What differs between two listings, one line for each entry.
std::string changesBetween(const Listing &before, const Listing &after)
{
    std::string changes;
    for (const auto &[path, content] : after) {
        const auto earlier = before.find(path);
        if (earlier == before.end())
            changes += "created " + path.toStdString() + "\n";
        else if (earlier->second != content)
            changes += "rewrote " + path.toStdString() + " as:\n" + content.toStdString() + "\n";
    }
    for (const auto &[path, content] : before) {
        if (!after.count(path))
            changes += "removed " + path.toStdString() + "\n";
    }
    return changes;
}

// What a Qt program leaves in QtProject.conf after its file dialog showed
// `other` and a colour dialog held custom colours.
QByteArray stateSavedBy(const QString &other)
{
    QByteArray text = "[FileDialog]\n"
                      "history=@\n"
                      "lastVisited=@\n"
                      "qtVersion=6.4.2\n"
                      "shortcuts=@\n"
                      "sidebarWidth=90\n"
                      "viewMode=List\n"
                      "\n"
                      "[Qt]\n";
    text.replace('@', QUrl::fromLocalFile(other).toEncoded());
    for (int i = 0; i < 16; ++i)
        text += "customColors\\" + QByteArray::number(i) + '='
            + QByteArray::number(0xFF0F1E00u + unsigned(i)) + '\n';
    return text;
}

TEST(SavedDialogStateTest, TheDialogsNeitherReadNorWriteTheConfigurationFolder)
{
    const struct
    {
        const char *what;
        bool folderExists;
        bool savedState;
    } cases[] = {
        {"another Qt program's saved dialog state in the folder", true, true},
        {"an empty configuration folder", true, false},
        {"no configuration folder yet", false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The user's folders, watched; the run-time and cache folders the
        // process also needs lie apart from them.
        const TemporaryFolder user;
        const TemporaryFolder scratch;
        const QDir root(QFile::decodeName(QByteArray::fromStdString(user.path())));
        const QString config = root.filePath(QStringLiteral("config"));
        const QString other = root.filePath(QStringLiteral("other"));
        const QString start = root.filePath(QStringLiteral("start"));
        for (const QString &folder : {root.filePath(QStringLiteral("home")), other, start}) {
            ASSERT_TRUE(root.mkpath(folder));
        }
        user.writeFile("start/a.txt", "a");
        user.writeFile("other/b.txt", "b");
        if (c.folderExists) {
            ASSERT_TRUE(root.mkpath(config));
        }
        if (c.savedState)
            user.writeFile("config/QtProject.conf", stateSavedBy(other).toStdString());
        const Listing before = contentsOf(root.path());

        const QDir scratchDir(QFile::decodeName(QByteArray::fromStdString(scratch.path())));
        ASSERT_TRUE(scratchDir.mkpath(QStringLiteral("runtime")));
        QFile::setPermissions(scratchDir.filePath(QStringLiteral("runtime")),
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        environment.insert(QStringLiteral("HOME"), root.filePath(QStringLiteral("home")));
        environment.insert(
            QStringLiteral("XDG_CACHE_HOME"), scratchDir.filePath(QStringLiteral("cache")));
        environment.insert(
            QStringLiteral("XDG_RUNTIME_DIR"), scratchDir.filePath(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess dialogs;
        dialogs.setProcessEnvironment(environment);
        dialogs.setProcessChannelMode(QProcess::MergedChannels);
        dialogs.start(QStringLiteral(VERIDANE_DIALOG_USER), {start, other});
        ASSERT_TRUE(dialogs.waitForFinished(90000)) << "the dialogs' user did not end";
        const std::string output = dialogs.readAll().toStdString();
        EXPECT_EQ(dialogs.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(dialogs.exitCode(), 0) << output;

        EXPECT_EQ(changesBetween(before, contentsOf(root.path())), "");
    }
}

} // namespace
