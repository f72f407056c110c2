/*
 * Checks GetFileTypeDescription, which maps the ending of a path to a description, against
 * expected strings. The ending cases run once under the C locale and again under Turkish locales
 * that localedef compiles into a temporary folder during setup. The C library finds that folder
 * through LOCPATH, and TearDown restores both the locale and LOCPATH. A last test gives one path
 * per row of FileTypeTable and also compares the case count with the table's size, so a row added
 * without a matching case fails.
 */
#include "KumpulanFungsi.h"

#include "TemporaryFolder.h"

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

using KumpulanFungsi::GetFileTypeDescription;

// Declared so posix_spawnp can hand localedef the test's own environment, PATH included.
extern char **environ;

namespace {

// A path and the description the lookup must return for it.
struct Case
{
    std::string path;
    std::string description;
};

// Where the description comes from and which letters count as the same.
const Case endingCases[] = {
    {"/home/ana/report.pdf", "Portable Document Format"},
    {"/home/ana/REPORT.PDF", "Portable Document Format"},
    {"/home/ana/Report.Pdf", "Portable Document Format"},
    {"/home/ana/letter.docx", "Ms Word 2007 Document"},
    {"/home/ana/letter.doc", "Ms Word 2003 Document"},
    {"/home/ana/setup.ini", "Configuration File"},
    {"/home/ana/SETUP.INI", "Configuration File"},
    {"/music/tune.midi", "Ringtone File"},
    {"/srv/www/index.html", "HTML Document"},
    {"/srv/www/index.shtml", "HTML Document"},
    {"/srv/www/index.xhtml", "HTML Document"},
    {"/srv/www/somehtml", "HTML Document"},
    {"/srv/www/index.htm", "HTML Document"},
    {"/src/main.h", "C++ File"},
    {"/src/old.z", "Zip File (Compressed)"},
    {"/src/backup.7z", "Compressed"},
    {"/src/backup.gz", "Compressed (G-Zip)"},
    {"/src/backup.tar.gz", "Compressed (G-Zip)"},
    {"/src/figure.ps", "Post Script"},
    {"/src/cache.db", "Database File"},
    {"/src/signatures.vdb", "Virus Database"},
    {"/src/orders.mdb", "Ms Access 2003 Document"},
    {"/home/ana/report.pdf ", "Unknown"},
    {"/home/ana/report.pdf.", "Unknown"},
    {"/src/Makefile", "Unknown"},
    {"/src/archive.zip.bak", "Unknown"},
    {"/src/", "Unknown"},
    {"", "Unknown"},
    {".h", "C++ File"},
    {"h", "Unknown"},
    // Letters outside a to z never stand in for a key's letter, whatever
    // the locale would make of them: a dotless i, a long s, a Latin-1 byte.
    {"/setup.\xc4\xb1n\xc4\xb1", "Unknown"},
    {"/boot.\xc5\xbfys", "Unknown"},
    {"/boot.sy\xd3", "Unknown"},
};

// The locale must already be in force; its name only labels failures.
void expectEveryEndingCase(const char *locale)
{
    // Every row is checked with EXPECT rather than ASSERT, so one run reports every mismatching
    // path at once.
    for (const Case &c : endingCases)
        EXPECT_EQ(GetFileTypeDescription(c.path), c.description)
            << '"' << c.path << "\" in " << locale;
}

// Runs localedef to compile the Turkish locale in one character set into
// `folder`; returns why it could not, or nothing when the locale is there.
std::optional<std::string> buildTurkishLocale(
    const std::string &folder, const std::string &charmap, const std::string &name)
{
    // The output path ends in the same name that SetUp later gives setlocale; with LOCPATH set to
    // the folder, the C library looks up the locale by that name inside it.
    const std::string output = folder + "/" + name;
    // The argument list must end in a null pointer; the c_str pointers stay valid because charmap
    // and output outlive the wait for the child.
    const char *argv[]
        = {"localedef", "-i", "tr_TR", "-f", charmap.c_str(), output.c_str(), nullptr};
    pid_t child = 0;
    // posix_spawnp searches PATH and returns an error number instead of setting errno, which is
    // why strerror takes spawned.
    const int spawned
        = posix_spawnp(&child, "localedef", nullptr, nullptr, const_cast<char **>(argv), environ);
    if (spawned != 0)
        return "localedef cannot be started (" + std::string(std::strerror(spawned))
            + "); it comes with libc-bin";
    int status = 0;
    // The wait is retried when a signal interrupts it, so the child's exit status is read before
    // it is judged.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    // Exit status 1 means warnings only, with the locale written all the same.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1)
        return "localedef could not build tr_TR in " + charmap
            + "; its source comes with the locales package";
    return std::nullopt;
}

// The type lookup under a Turkish locale, where the C library upper-cases
// "i" to a dotted capital I: the lookup must still find ".ini" and ".midi".
// The locale is compiled for the test, since a fresh machine has none.
class FileTypeTurkishLocaleTest : public testing::TestWithParam<const char *>
{
protected:
    // The order matters: localedef builds the locale, LOCPATH is saved and then pointed at the
    // folder, and only then is setlocale called, since the library reads LOCPATH when it loads the
    // locale. A GTEST_SKIP here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        const std::string charmap = GetParam();
        // The name joins the charmap to tr_TR, for example "ISO-8859-9" gives "tr_TR.ISO-8859-9".
        m_name = "tr_TR." + charmap;
        if (const std::optional<std::string> reason
            = buildTurkishLocale(m_folder.path(), charmap, m_name))
            GTEST_SKIP() << *reason;
        // Remembered so TearDown can put back a LOCPATH the process was started with.
        if (const char *previous = std::getenv("LOCPATH"))
            m_previousLocPath = previous;
        // The last argument 1 overwrites any LOCPATH already set.
        setenv("LOCPATH", m_folder.path().c_str(), 1);
        if (!std::setlocale(LC_ALL, m_name.c_str()))
            GTEST_SKIP() << "the C library does not take the locale " << m_name
                         << " that localedef built";
    }

    // Returns to the C locale so later tests, the C-locale test among them, do not run with
    // Turkish casing. LOCPATH goes back to its saved value, or is removed if there was none.
    void TearDown() override
    {
        std::setlocale(LC_ALL, "C");
        if (m_previousLocPath)
            setenv("LOCPATH", m_previousLocPath->c_str(), 1);
        else
            unsetenv("LOCPATH");
    }

    // Holds the compiled locale while the test runs.
    TemporaryFolder m_folder;
    // The locale name, used both as localedef's output name and for setlocale.
    std::string m_name;
    // Empty when LOCPATH was not set before SetUp.
    std::optional<std::string> m_previousLocPath;
};

} // namespace

// Runs the whole ending table with no locale change beyond the C library's default C locale.
TEST(FileTypeTest, OnlyTheVeryEndOfThePathCountsAndOnlyLetterCaseIsIgnored)
{
    expectEveryEndingCase("C");
}

// The assertion proves the Turkish casing rule is really in force. Without it, a locale that
// failed to load could let the test pass without exercising anything.
TEST_P(FileTypeTurkishLocaleTest, OnlyTheLettersAToZAreUpperCased)
{
    // The locale is in force: it upper-cases i to U+0130, not to I.
    ASSERT_EQ(std::towupper(L'i'), static_cast<std::wint_t>(0x130));
    // Passes the fixture's locale name, such as "tr_TR.UTF-8", only to label any failure.
    expectEveryEndingCase(m_name.c_str());
}

// One instance per charmap. The name generator keeps only letters and digits, because test names
// may not contain '-': "UTF-8" becomes "UTF8" and "ISO-8859-9" becomes "ISO88599".
INSTANTIATE_TEST_SUITE_P(Charmaps, FileTypeTurkishLocaleTest,
    testing::Values("UTF-8", "ISO-8859-9"), [](const testing::TestParamInfo<const char *> &info) {
        std::string name;
        for (const char *c = info.param; *c; ++c) {
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        }
        return name;
    });

// Unlike the ending cases, this test reaches every description the table holds, one path for each
// row.
TEST(FileTypeTest, EveryRowOfTheTableIsFound)
{
    // One path per row, in table order, with the ending in varying case.
    const Case cases[] = {
        {"a.bat", "MS DOS Batch File"},
        {"a.EXE", "Application"},
        {"a.jpg", "Image"},
        {"a.Bmp", "Image"},
        {"a.gif", "Image"},
        {"a.xls", "Ms Excel 2003 Document"},
        {"a.pdf", "Portable Document Format"},
        {"a.hlp", "Help File"},
        {"a.doc", "Ms Word 2003 Document"},
        {"a.rtf", "Rich Text Format"},
        {"a.swf", "Flash Movie"},
        {"a.fla", "Flash Document"},
        {"a.txt", "Text Document"},
        {"a.dll", "Dynamic Link Library"},
        {"a.scr", "Screen Saver"},
        {"a.HtMl", "HTML Document"},
        {"a.zip", "Compressed"},
        {"a.rar", "Compressed"},
        {"a.log", "Text Document/Log File"},
        {"a.docx", "Ms Word 2007 Document"},
        {"a.vbp", "Visual Basic Project"},
        {"a.reg", "Registrations Entries"},
        {"a.key", "Registrations Entries"},
        {"a.mp3", "Music File"},
        {"a.mp4", "Video File"},
        {"a.3gp", "Video File (Mobile)"},
        {"a.ico", "Icon File"},
        {"a.png", "Image"},
        {"a.jpeg", "Image"},
        {"a.ink", "Shortcut"},
        {"a.7z", "Compressed"},
        {"a.iit", "Install Creator File"},
        {"a.ppt", "Ms Power Point Document"},
        {"a.ocx", "ActiveX Control"},
        {"a.xml", "XML Document"},
        {"a.msi", "Windows Installer"},
        {"a.ctl", "User Control File"},
        {"a.bas", "Module File"},
        {"a.cls", "Class Module File"},
        {"a.mdb", "Ms Access 2003 Document"},
        {"a.htm", "HTML Document"},
        {"a.gz", "Compressed (G-Zip)"},
        {"a.mid", "Ringtone File"},
        {"a.midi", "Ringtone File"},
        {"a.ps", "Post Script"},
        {"a.vbs", "Visual Basic Script"},
        {"a.rpm", "RedHat Linux"},
        {"a.stw", "Star Office Document"},
        {"a.tar", "Unix Operating System"},
        {"a.tex", "Text Document (Unix Operating System)"},
        {"a.tro", "Text Proccesor (Unix Operating System)"},
        {"a.wav", "Audio/Video File"},
        {"a.mpg", "Audio File"},
        {"a.mpeg", "Audio File"},
        {"a.avi", "Video File (DVD)"},
        {"a.flv", "File Flash Video"},
        {"a.asm", "Assembly Programming File"},
        {"a.ttf", "Font Viewer"},
        {"a.cdr", "Corel Draw File"},
        {"a.cpp", "C++ File"},
        {"a.cmd", "Command File"},
        {"a.dat", "Video File"},
        {"a.iso", "Image File/Virtual ISO"},
        {"a.lrc", "Lyric File (Mini Lyric)"},
        {"a.nrg", "Image File/Virtual"},
        {"a.pptx", "Ms Power Point 2007 Document"},
        {"a.srt", "Subtittle File"},
        {"a.xlr", "Ms Excel 2007 Document"},
        {"a.xlsx", "Ms Excel 2007 Document"},
        {"a.vob", "Video DVD File"},
        {"a.wps", "Ms Word 2007 Document"},
        {"a.ini", "Configuration File"},
        {"a.piff", "Black White Image"},
        {"a.vbg", "Visual Basic Group"},
        {"a.cab", "Windows Mobile Application"},
        {"a.Z", "Zip File (Compressed)"},
        {"a.res", "Resource Hacker File"},
        {"a.cpl", "Win32 PE"},
        {"a.cur", "Cursor Image File"},
        {"a.java", "Java File"},
        {"a.jar", "Java File (Mobile Java Phone)"},
        {"a.jad", "Java File (Mobile Java Phone)"},
        {"a.H", "C++ File"},
        {"a.lng", "Language File"},
        {"a.cpx", "Windows File"},
        {"a.db", "Database File"},
        {"a.sql", "MySql File"},
        {"a.vdb", "Virus Database"},
        {"a.sys", "System File"},
        {"a.scf", "Windows File"},
        {"a.frm", "Form Module (Visual Basic 6.0)"},
    };
    // Ties the number of cases to the table, so a row without a case, or a case without a row,
    // shows up as a count mismatch.
    EXPECT_EQ(std::size(cases), KumpulanFungsi::FileTypeTable.size());
    for (const Case &c : cases)
        EXPECT_EQ(GetFileTypeDescription(c.path), c.description) << c.path;
}
