#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// What the main window shows about a file's kind: its packer and compiler,
// found from its bytes, and a type description, found from its path alone.
namespace KumpulanFungsi {

struct FileType
{
    // Upper-case letters, digits and dots; compared with the end of a path.
    std::string_view key;
    std::string_view description;
};

inline constexpr std::array<FileType, 91> FileTypeTable = {{
    {".BAT", "MS DOS Batch File"},
    {".EXE", "Application"},
    {".JPG", "Image"},
    {".BMP", "Image"},
    {".GIF", "Image"},
    {".XLS", "Ms Excel 2003 Document"},
    {".PDF", "Portable Document Format"},
    {".HLP", "Help File"},
    {".DOC", "Ms Word 2003 Document"},
    {".RTF", "Rich Text Format"},
    {".SWF", "Flash Movie"},
    {".FLA", "Flash Document"},
    {".TXT", "Text Document"},
    {".DLL", "Dynamic Link Library"},
    {".SCR", "Screen Saver"},
    {"HTML", "HTML Document"},
    {".ZIP", "Compressed"},
    {".RAR", "Compressed"},
    {".LOG", "Text Document/Log File"},
    {".DOCX", "Ms Word 2007 Document"},
    {".VBP", "Visual Basic Project"},
    {".REG", "Registrations Entries"},
    {".KEY", "Registrations Entries"},
    {".MP3", "Music File"},
    {".MP4", "Video File"},
    {".3GP", "Video File (Mobile)"},
    {".ICO", "Icon File"},
    {".PNG", "Image"},
    {".JPEG", "Image"},
    {".INK", "Shortcut"},
    {".7Z", "Compressed"},
    {".IIT", "Install Creator File"},
    {".PPT", "Ms Power Point Document"},
    {".OCX", "ActiveX Control"},
    {".XML", "XML Document"},
    {".MSI", "Windows Installer"},
    {".CTL", "User Control File"},
    {".BAS", "Module File"},
    {".CLS", "Class Module File"},
    {".MDB", "Ms Access 2003 Document"},
    {".HTM", "HTML Document"},
    {".GZ", "Compressed (G-Zip)"},
    {".MID", "Ringtone File"},
    {".MIDI", "Ringtone File"},
    {".PS", "Post Script"},
    {".VBS", "Visual Basic Script"},
    {".RPM", "RedHat Linux"},
    {".STW", "Star Office Document"},
    {".TAR", "Unix Operating System"},
    {".TEX", "Text Document (Unix Operating System)"},
    {".TRO", "Text Proccesor (Unix Operating System)"},
    {".WAV", "Audio/Video File"},
    {".MPG", "Audio File"},
    {".MPEG", "Audio File"},
    {".AVI", "Video File (DVD)"},
    {".FLV", "File Flash Video"},
    {".ASM", "Assembly Programming File"},
    {".TTF", "Font Viewer"},
    {".CDR", "Corel Draw File"},
    {".CPP", "C++ File"},
    {".CMD", "Command File"},
    {".DAT", "Video File"},
    {".ISO", "Image File/Virtual ISO"},
    {".LRC", "Lyric File (Mini Lyric)"},
    {".NRG", "Image File/Virtual"},
    {".PPTX", "Ms Power Point 2007 Document"},
    {".SRT", "Subtittle File"},
    {".XLR", "Ms Excel 2007 Document"},
    {".XLSX", "Ms Excel 2007 Document"},
    {".VOB", "Video DVD File"},
    {".WPS", "Ms Word 2007 Document"},
    {".INI", "Configuration File"},
    {".PIFF", "Black White Image"},
    {".VBG", "Visual Basic Group"},
    {".CAB", "Windows Mobile Application"},
    {".Z", "Zip File (Compressed)"},
    {".RES", "Resource Hacker File"},
    {".CPL", "Win32 PE"},
    {".CUR", "Cursor Image File"},
    {".JAVA", "Java File"},
    {".JAR", "Java File (Mobile Java Phone)"},
    {".JAD", "Java File (Mobile Java Phone)"},
    {".H", "C++ File"},
    {".LNG", "Language File"},
    {".CPX", "Windows File"},
    {".DB", "Database File"},
    {".SQL", "MySql File"},
    {".VDB", "Virus Database"},
    {".SYS", "System File"},
    {".SCF", "Windows File"},
    {".FRM", "Form Module (Visual Basic 6.0)"},
}};

// The name of the first row of PackerSignatures whose bytes occur in the
// file, else "No". The file is read once per row tried; run-time errors of
// the file access rise to the caller, and memory that runs out is error 7.
std::string DetectPacker(const std::string &FilePath);

// The same over CompilerSignatures, else "Unknown".
std::string DetectCompiler(const std::string &FilePath);

// The description of the first row of FileTypeTable whose key equals the end
// of the path of the key's length, upper-cased; else "Unknown". Only the
// letters a to z are upper-cased, whatever the locale, so no other letter can
// stand in for a key's letter. The file itself is never looked at.
std::string GetFileTypeDescription(const std::string &FilePath);

} // namespace KumpulanFungsi
