#include "ResultTexts.h"

#include <QLocale>

namespace ResultTexts {

QString checksumText(std::optional<std::int32_t> checksum)
{
    if (!checksum)
        return QStringLiteral("0");
    return QString::number(static_cast<std::uint32_t>(*checksum), 16).toUpper();
}

QString sizeText(std::int64_t length, const QString &decimalSeparator)
{
    // Lengths are never negative; should one be, it shows with its sign
    // rather than as a wrapped-around number.
    const bool negative = length < 0;
    const std::uint64_t bytes
        = negative ? 0 - static_cast<std::uint64_t>(length) : static_cast<std::uint64_t>(length);

    // bytes / 1024 in hundredths: whole Kb times 100 plus the hundredths of
    // the remainder, and what is left of those decides the rounding.
    const std::uint64_t whole = bytes / 1024;
    const std::uint64_t remainderTimes100 = (bytes % 1024) * 100;
    std::uint64_t hundredths = whole * 100 + remainderTimes100 / 1024;
    const std::uint64_t beyond = remainderTimes100 % 1024;
    if (beyond > 512 || (beyond == 512 && hundredths % 2 == 1))
        ++hundredths;

    QString text = QString::number(hundredths / 100);
    if (const std::uint64_t decimals = hundredths % 100; decimals != 0) {
        text += decimalSeparator;
        if (decimals % 10 == 0)
            text += QString::number(decimals / 10);
        else
            text += QStringLiteral("%1").arg(decimals, 2, 10, QLatin1Char('0'));
    }
    if (negative && hundredths != 0)
        text.prepend(QLatin1Char('-'));
    return text + QStringLiteral(" Kb.");
}

QString sizeText(std::int64_t length)
{
    return sizeText(length, QLocale().decimalPoint());
}

} // namespace ResultTexts
