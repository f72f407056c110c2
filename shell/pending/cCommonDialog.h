/*
 * Declares the open-file request. A caller fills in the parameters it needs, and VBGetOpenFileName
 * packs them into an OPENFILENAME record. It hands that record to the handler set with
 * setGetOpenFileNameHandler, or to a built-in dialog when no handler is set. Only a result of 1
 * counts as a chosen file.
 */
#pragma once
// TEMPORARY stand-in until the dialog class lands; removed before merge.
#include "TruthValue.h"
#include <cstdint>
#include <functional>
#include <string>
namespace Platform {
struct OPENFILENAME {
    std::int32_t lStructSize = 76;
    std::int32_t hwndOwner = 0;
    std::string lpstrFilter;
    std::int32_t nFilterIndex = 0;
    std::string lpstrFile;
    std::string lpstrFileTitle;
    std::int32_t Flags = 0;
};
// Passing an empty function brings the built-in dialog back.
void setGetOpenFileNameHandler(std::function<std::int32_t(OPENFILENAME &)> handler);
} // namespace Platform
class cCommonDialog
{
public:
    Runtime::TruthValue VBGetOpenFileName(std::string &Filename, std::string *FileTitle = nullptr,
        Runtime::TruthValue *FileMustExist = nullptr, Runtime::TruthValue *MultiSelect = nullptr,
        Runtime::TruthValue *ReadOnly = nullptr, Runtime::TruthValue *HideReadOnly = nullptr,
        std::string *Filter = nullptr, std::int32_t *FilterIndex = nullptr,
        std::string *InitDir = nullptr, std::string *DlgTitle = nullptr,
        std::string *DefaultExt = nullptr, std::int32_t *Owner = nullptr,
        std::int32_t *flags = nullptr);
};
