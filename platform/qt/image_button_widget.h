#pragma once
// The widget of an image button: the program's picture when it has one, else a clean flat
// button carrying the caption the picture would show.

#include <QAbstractButton>
#include <QPixmap>

namespace qthost {

class ImageButtonWidget : public QAbstractButton
{
    Q_OBJECT
public:
    explicit ImageButtonWidget(QWidget* parent = nullptr);

    // The picture, stretched to the button; a null pixmap shows the flat button instead.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return image; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap image;
    bool hovered = false;
};

} // namespace qthost
