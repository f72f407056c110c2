/*
 * Both directions use Qt's local 8-bit codec, passing the view's explicit length.
 */
#include "AnsiText.h"

namespace Platform {

QString fromAnsi(std::string_view text)
{
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray toAnsi(const QString &text)
{
    return text.toLocal8Bit();
}

} // namespace Platform
