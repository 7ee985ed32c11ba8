#pragma once
// The widget of an image button: the program's picture when it has one, else a clean flat
// button carrying the caption the picture would show. While held it is drawn pressed (a little
// lower, the flat face a shade darker) unless the program shows the press itself by moving the
// control down.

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
    // Whether the program moved the button down for the press that holds it now.
    void setPressShownByModel(bool yes);
    // Whether the widget draws itself pressed now.
    bool drawnPressed() const { return isDown() && !pressByModel; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Enter presses the button as Space does.
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QPixmap image;
    bool hovered = false;
    bool pressByModel = false;
};

} // namespace qthost
