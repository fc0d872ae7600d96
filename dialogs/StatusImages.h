#pragma once

#include <QIcon>

#include <array>

// The icons of the status window's rows, by image index (see StatusImageIndex).
class TStatusImages {
public:
    TStatusImages();

    // A blank icon for StatusNoImage or any index outside the list: it stands in
    // for a row's icon until its first update, so that rows are as high before it
    // as after it and scroll positions stay where they were put.
    const QIcon& Icon(int imageIndex) const;

private:
    std::array<QIcon, 13> FImages;
    QIcon FNoImage;
};
