/*
 * Builds one icon per image index from the named resources, plus a transparent icon that Icon
 * returns for any index outside that table. The loop indexes the resource names by the position of
 * each entry in FImages.
 */
#include "dialogs/StatusImages.h"

#include "resources/Resources.h"

#include <QPixmap>

namespace {

// Icon resources by image index (2·kind off, 2·kind + 1 on).
constexpr const char* ImageResources[] = {
    "Z_INPUT_OFF", "Z_INPUT_ON",   "Z_INPUT_OFF", "Z_OUTPUT_ON", "Z_INPUT_OFF",
    "Z_MARKER_ON", "Z_INPUT_OFF",  "Z_FLAG_ON",   "Z_INPUT_OFF", "Z_COUNTER_ON",
    "Z_INPUT_OFF", "Z_TIMER_ON",   "Z_CONSTANT",
};

} // namespace

TStatusImages::TStatusImages()
{
    InitResources();
    for (std::size_t i = 0; i < FImages.size(); ++i)
        FImages[i] = QIcon(QString::fromStdString(IconResourcePath(ImageResources[i])));
    // The blank is the same 16 x 16 as the row lists' icon size, so rows without an icon keep
    // their height.
    QPixmap blank(16, 16);
    blank.fill(Qt::transparent);
    FNoImage = QIcon(blank);
}

const QIcon& TStatusImages::Icon(int imageIndex) const
{
    // A negative index or one at or past the table's end, such as 13, gets the blank icon.
    const bool listed = imageIndex >= 0 && imageIndex < static_cast<int>(FImages.size());
    return listed ? FImages[static_cast<std::size_t>(imageIndex)] : FNoImage;
}
