/*
 * Checks Platform::InitCommonControlsEx from the Qt side. A record whose dwSize is 8 is accepted
 * and leaves the application's style as it was, and that style is one QStyleFactory knows. Records
 * of the other sizes tried are refused, and the style object stays the same.
 */
#include "CommonControls.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

TEST(CommonControlsTest, TheDesktopsStyleBecomesTheApplicationsStyle)
{
    const QString desktopStyle = QApplication::style()->name();
    Platform::INITCOMMONCONTROLSEX controls;
    // A size of 8 is accepted here, while 0, 4 and 12 are refused in the next test.
    controls.dwSize = 8;
    controls.dwICC = Platform::ICC_USEREX_CLASSES;

    EXPECT_TRUE(Platform::InitCommonControlsEx(controls));
    EXPECT_EQ(QApplication::style()->name(), desktopStyle);
    EXPECT_TRUE(QStyleFactory::keys().contains(desktopStyle, Qt::CaseInsensitive));
}

TEST(CommonControlsTest, ARecordOfTheWrongSizeIsRefusedAndChangesNothing)
{
    const QStyle *before = QApplication::style();
    for (const std::uint32_t size : {0u, 4u, 12u}) {
        Platform::INITCOMMONCONTROLSEX controls;
        controls.dwSize = size;
        controls.dwICC = Platform::ICC_USEREX_CLASSES;
        EXPECT_FALSE(Platform::InitCommonControlsEx(controls)) << size;
    }
    // This compares the pointer, not the name, so even replacing the style with an equal one would
    // fail.
    EXPECT_EQ(QApplication::style(), before);
}
