// The assets as the program sees them through Qt. This executable never
// registers the resources itself: that they load proves the library pulls
// them in for any program that links it.
#include "ApplicationResources.h"
#include "CursorFile.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

QString assetPath(const char *name)
{
    // Joins the asset folder given by VERIDANE_ASSET_DIR with the file name.
    return QStringLiteral(VERIDANE_ASSET_DIR "/") + QLatin1String(name);
}

QByteArray assetFile(const char *name)
{
    QFile file(assetPath(name));
    // A file that cannot be opened yields an empty array, so the equality check for that asset
    // then fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int partlyTransparentPixels(const QImage &picture)
{
    // The image is converted to ARGB32 first, so qAlpha reads real alpha from whatever format the
    // source had.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 && qAlpha(image.pixel(x, y)) < 255;
    return count;
}

TEST(ApplicationResources, EmbedsEachAssetAsBuilt)
{
    const std::pair<QByteArray, const char *> assets[] = {
        {ApplicationResources::iconFile(), "veridane.ico"},
        {ApplicationResources::cursorFile(), "hand.cur"},
        {ApplicationResources::manifest(), "veridane.manifest"},
        {ApplicationResources::versionRecord(), "versioninfo.bin"},
    };
    for (const auto &[embedded, name] : assets) {
        // Embedded bytes must be present and equal the built asset file, so a stale or missing
        // embedding fails.
        EXPECT_FALSE(embedded.isEmpty()) << name;
        EXPECT_EQ(embedded, assetFile(name)) << name;
    }
}

TEST(ApplicationResources, IconOffersEverySizeWithSoftEdges)
{
    const QIcon icon = ApplicationResources::applicationIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    for (int side : {16, 32, 48, 128, 256}) {
        EXPECT_TRUE(sizes.contains(QSize(side, side))) << side;
        // Where a size exists in 256 colours and in true colour, the
        // true-colour image with its graded alpha is the one shown.
        const QPixmap pixmap = icon.pixmap(QSize(side, side));
        EXPECT_EQ(pixmap.size(), QSize(side, side));
        // At least one partly transparent pixel at each size shows that graded alpha reached the
        // pixmap.
        EXPECT_GT(partlyTransparentPixels(pixmap.toImage()), 0) << side;
    }
}

TEST(ApplicationResources, HandCursorPointsFromTheTopLeftPixel)
{
    const QCursor cursor = ApplicationResources::handCursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(0, 0));
    const QImage picture = cursor.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(picture.size(), QSize(32, 32));
    // The hot spot (0, 0) lies on a clear pixel; the hand's outline begins at column 6 of the top
    // row.
    EXPECT_EQ(qAlpha(picture.pixel(0, 0)), 0) << "the hot spot is left of the hand";
    EXPECT_EQ(picture.pixel(6, 0), qRgba(0, 0, 0, 255)) << "fingertip outline";
    EXPECT_EQ(picture.pixel(6, 1), qRgba(255, 255, 255, 255)) << "white finger";
}

TEST(CursorFromFile, TakesTheHotSpotFromTheDirectoryEntry)
{
    QByteArray bytes = ApplicationResources::cursorFile();
    // 326 bytes is the size of the cursor as built; the edits below assume that layout.
    ASSERT_EQ(bytes.size(), 326);
    // After the 6-byte header, the first directory entry has four one-byte fields. Bytes 10 and 12
    // are therefore the low bytes of its hot-spot x and y.
    bytes[10] = 5; // x
    bytes[12] = 9; // y
    EXPECT_EQ(cursorFromFile(bytes).hotSpot(), QPoint(5, 9));
}

TEST(CursorFromFile, UndecodableBytesGiveThePlatformPointingHand)
{
    const QByteArray good = ApplicationResources::cursorFile();
    // The bad inputs are empty bytes, a cut inside the hot-spot y, a cut part-way into the data
    // after the header and entry, and junk of the right length. Each must give the platform's
    // pointing hand, not a broken cursor.
    for (const QByteArray &bad : {QByteArray(), good.left(13), good.left(40), QByteArray(326, 'x')})
        EXPECT_EQ(cursorFromFile(bad).shape(), Qt::PointingHandCursor) << bad.size();
}

TEST(IconTheme, PngRenderingsAreTheTrueColourImages)
{
    // Images 3 to 7 of the icon file are the true-colour ones.
    QImageReader reader(assetPath("veridane.ico"));
    QList<QImage> images;
    do {
        images.append(reader.read());
    } while (reader.jumpToNextImage());
    ASSERT_EQ(images.size(), 7);
    for (int i = 2; i < 7; ++i) {
        // Both sides are converted to premultiplied ARGB32, so only the pixels are compared, not
        // the stored format. The PNG to compare with is chosen by the image's width.
        const QImage fromIcon = images[i].convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QString name = QStringLiteral("veridane-%1.png").arg(fromIcon.width());
        const QImage png(assetPath(name.toLatin1().constData()));
        ASSERT_FALSE(png.isNull()) << name.toStdString();
        EXPECT_EQ(png.convertToFormat(QImage::Format_ARGB32_Premultiplied), fromIcon)
            << name.toStdString();
    }
}

} // namespace
