#include "PrintDlg.h"

#include "CommDlgError.h"
#include "DevMode.h"
#include "PrintDialogWidget.h"
#include "PrinterDeviceContexts.h"
#include "Seam.h"
#include "WindowHandles.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>
#include <memory>

namespace Platform {

PLATFORM_SEAM(seam, setPrintDlgHandler, PrintDlgHandler);

namespace {

QString defaultOutputFile()
{
    return QDir(QDir::homePath()).filePath(QStringLiteral("print.pdf"));
}

std::uint16_t toPageNumber(int page)
{
    return static_cast<std::uint16_t>(std::clamp(page, 0, 0xFFFF));
}

// The dialog takes copies and collation from the printer when it is built.
void seedPrinter(QPrinter &printer, const PRINTDLG &record, bool noPrinter)
{
    if ((noPrinter || (record.Flags & PD_PRINTTOFILE)) && printer.outputFileName().isEmpty())
        printer.setOutputFileName(defaultOutputFile());
    printer.setCollateCopies((record.Flags & PD_COLLATE) != 0);
    if (!(record.Flags & PD_USEDEVMODECOPIESANDCOLLATE) && record.nCopies > 0)
        printer.setCopyCount(record.nCopies);
}

void seedDialog(QPrintDialog &dialog, const PRINTDLG &record, bool noPrinter)
{
    const std::uint32_t flags = record.Flags;

    // The spin boxes cannot hold a range the other way round or outside the
    // allowed pages, so the pages are brought into it.
    const int lowest = std::max<int>(1, record.nMinPage);
    const int highest = std::max<int>(lowest, record.nMaxPage);
    const int from = std::clamp<int>(record.nFromPage, lowest, highest);
    const int to = std::clamp<int>(record.nToPage, from, highest);
    dialog.setMinMax(lowest, highest);
    dialog.setFromTo(from, to);

    // Setting the page bounds switches the page range choice back on, so the
    // options come after them: a caller that forbids page numbers must not
    // get the choice.
    QAbstractPrintDialog::PrintDialogOptions options
        = QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    if (!(flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (!(flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    // Qt offers printing to a file as one more printer in the list; it can
    // hide that choice but not show it disabled. Without a printer it is the
    // only printer there is, and a file asked for must be choosable.
    const bool fileOffered = !(flags & (PD_HIDEPRINTTOFILE | PD_DISABLEPRINTTOFILE));
    if (noPrinter || (flags & PD_PRINTTOFILE) || fileOffered)
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);

    if ((flags & PD_PAGENUMS) && !(flags & PD_NOPAGENUMS))
        dialog.setPrintRange(QAbstractPrintDialog::PageRange);
    else if ((flags & PD_SELECTION) && !(flags & PD_NOSELECTION))
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    else
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
}

std::int32_t showRealDialog(PRINTDLG &record)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    const bool noPrinter = QPrinterInfo::availablePrinterNames().isEmpty();
    seedPrinter(*printer, record, noPrinter);
    {
        PrintDialogWidget dialog(printer.get(), !(record.Flags & PD_NOPAGENUMS),
            WindowHandles::widgetOf(record.hwndOwner));
        seedDialog(dialog, record, noPrinter);
        if (dialog.exec() != QDialog::Accepted)
            return 0;
    }

    std::uint32_t flags = record.Flags & ~(PD_PAGENUMS | PD_SELECTION | PD_PRINTTOFILE);
    switch (printer->printRange()) {
    case QPrinter::PageRange:
        flags |= PD_PAGENUMS;
        record.nFromPage = toPageNumber(printer->fromPage());
        record.nToPage = toPageNumber(printer->toPage());
        break;
    case QPrinter::Selection:
        flags |= PD_SELECTION;
        break;
    case QPrinter::AllPages:
    case QPrinter::CurrentPage:
        break;
    }
    if (printer->outputFormat() == QPrinter::PdfFormat)
        flags |= PD_PRINTTOFILE;
    if (flags & PD_USEDEVMODECOPIESANDCOLLATE) {
        flags &= ~PD_COLLATE;
        record.nCopies = 1;
    } else {
        flags = printer->collateCopies() ? flags | PD_COLLATE : flags & ~PD_COLLATE;
        record.nCopies = toPageNumber(printer->copyCount());
    }

    if (!handOutPrinterSettings(*printer, record.hDevMode, record.hDevNames))
        return 0;
    record.Flags = flags;
    record.hDC = (flags & PD_RETURNDC) ? PrinterDeviceContexts::adopt(std::move(printer)) : 0;
    return 1;
}

} // namespace

std::int32_t PrintDlgA(PRINTDLG &record)
{
    return callDialog(seam, showRealDialog, record, PrintDlgRecordSize);
}

} // namespace Platform
