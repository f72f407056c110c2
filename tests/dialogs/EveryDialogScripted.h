/*
 * Puts a scripted handler on each of the six common-dialog seams (open, save, colour, font and
 * print, plus page setup) through one SeamGuard member per seam. Every handler calls the shared
 * m_note, which copies CommDlgExtendedError into errorSeen and returns 1 without reading or
 * writing the record. errorSeen stays NotAsked until some seam is called, so a test can tell
 * "never asked" from "asked while the error was 0".
 */
#pragma once

#include "ChooseColor.h"
#include "ChooseFont.h"
#include "CommDlgError.h"
#include "FileDialogs.h"
#include "PageSetupDlg.h"
#include "PrintDlg.h"

#include "SeamGuard.h"

#include <cstdint>
#include <functional>

// A scripted dialog on every common-dialog seam while it lives. Asked, it
// notes the extended error it finds and accepts without touching the record.
class EveryDialogScripted
{
public:
    static constexpr std::uint32_t NotAsked = 0xFFFFFFFF;
    std::uint32_t errorSeen = NotAsked;

private:
    // m_note is declared before the guards, so it is built before any guard hands out a handler
    // that calls it.
    std::function<std::int32_t()> m_note = [this] {
        errorSeen = Platform::CommDlgExtendedError();
        return 1;
    };
    SeamGuard<Platform::FileDialogHandler> m_open {
        Platform::setGetOpenFileNameHandler, [this](auto &) { return m_note(); }};
    SeamGuard<Platform::FileDialogHandler> m_save {
        Platform::setGetSaveFileNameHandler, [this](auto &) { return m_note(); }};
    SeamGuard<Platform::ChooseColorHandler> m_color {
        Platform::setChooseColorHandler, [this](auto &) { return m_note(); }};
    SeamGuard<Platform::ChooseFontHandler> m_font {
        Platform::setChooseFontHandler, [this](auto &) { return m_note(); }};
    SeamGuard<Platform::PrintDlgHandler> m_print {
        Platform::setPrintDlgHandler, [this](auto &) { return m_note(); }};
    SeamGuard<Platform::PageSetupDlgHandler> m_pageSetup {
        Platform::setPageSetupDlgHandler, [this](auto &) { return m_note(); }};
};
