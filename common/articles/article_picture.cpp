#include "common/articles/article_picture.h"

#include "common/docedit/window_behaviour.h"
#include "platform/forms/picture_file.h"
#include "platform/vb/strings.h"

#include <cmath>

namespace amb::articles {

PicturePlace placePicture(double w, double h, const PictureArea& area)
{
    PicturePlace at;
    if (w > area.width || h > area.height) {
        const double rw = w / area.width;
        const double rh = h / area.height;
        const double r = rw > rh ? rw : rh;
        w /= r;
        h /= r;
        at.stretch = true;
    }
    at.width = w;
    at.height = h;
    at.left = std::floor(area.width - w) / 2 + area.left;
    at.top = std::floor(area.height - h) / 2 + area.top;
    return at;
}

std::optional<std::pair<double, double>> loadPicture(const std::string& path)
{
    const std::optional<forms::PixelSize> size = forms::pictureFileSize(path);
    if (!size || size->width <= 0 || size->height <= 0)
        return std::nullopt;
    return std::pair<double, double>{double(size->width) * forms::twipsPerPicturePixel,
                                     double(size->height) * forms::twipsPerPicturePixel};
}

void visfoto(forms::Image& image, const std::string& foto, const PictureArea& area)
{
    const std::string path = docedit::filtratesto(vb::trim(foto));
    auto hide = [&] {
        image.setVisible(false);
        image.setPicture({});
        image.setStretch(false);
        image.move(int(area.left), int(area.top), int(area.width), int(area.height));
    };
    const std::optional<std::pair<double, double>> size =
        path.empty() ? std::nullopt : loadPicture(path);
    if (!size) {
        hide();
        return;
    }
    const PicturePlace at = placePicture(size->first, size->second, area);
    image.setStretch(at.stretch);
    image.setPicture(forms::Picture(path));
    image.move(int(at.left), int(at.top), int(at.width), int(at.height));
    image.setVisible(true);
}

} // namespace amb::articles
