/*
 * Paints a push button in one of two looks, a stretched picture or a flat face with a caption, and
 * leaves the click handling to QAbstractButton. The setters and the enter and leave handlers store
 * a value and ask for a repaint; paintEvent reads those values together with the button's own
 * down, enabled and focus state. Both looks take the held state from drawnPressed(), so a press
 * the model already shows is not drawn a second time.
 */
#include "platform/qt/image_button_widget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>

namespace qthost {

ImageButtonWidget::ImageButtonWidget(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ImageButtonWidget::setPicture(const QPixmap& picture)
{
    image = picture;
    update();
}

void ImageButtonWidget::setPressShownByModel(bool yes)
{
    if (pressByModel == yes)
        return;
    pressByModel = yes;
    update();
}

void ImageButtonWidget::keyPressEvent(QKeyEvent* event)
{
    // click() runs the whole press, release and clicked sequence and does nothing on a disabled
    // button. Accepting the event keeps the key from going on to the parent widget.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

QSize ImageButtonWidget::sizeHint() const
{
    if (!image.isNull())
        return image.size();
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 24, metrics.height() + 12);
}

void ImageButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Half a pixel in on each side puts the 1 pixel border on pixel centres, so it stays sharp and
    // inside the widget: a width of 80 runs from 0.5 to 79.5.
    const QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (!image.isNull()) {
        // The picture moves down a little while the button is held.
        painter.drawPixmap(drawnPressed() ? rect().translated(0, 2) : rect(), image);
        // Half-transparent white fades the picture of a disabled button: a black channel of 0
        // comes out as 128.
        if (!isEnabled())
            painter.fillRect(rect(), QColor(255, 255, 255, 128));
    } else {
        // A flat face a shade darker while pressed, a thin border, the caption centred.
        const QPalette& pal = palette();
        QColor face = pal.color(QPalette::Button);
        if (drawnPressed())
            face = face.darker(115);
        else if (hovered && isEnabled())
            face = face.lighter(106);
        QPainterPath shape;
        shape.addRoundedRect(area, 4, 4);
        painter.fillPath(shape, face);
        painter.setPen(QPen(pal.color(QPalette::Mid), 1));
        painter.drawPath(shape);
        painter.setPen(
            pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        // The margins of the model's flat face (ImageButton::flatMarginX, flatMarginY).
        const QRect textArea = rect().adjusted(4, 2, -4, -2).translated(0, drawnPressed() ? 1 : 0);
        painter.drawText(textArea, Qt::AlignCenter | Qt::TextWordWrap, text());
    }
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ImageButtonWidget::enterEvent(QEnterEvent* event)
{
    hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButtonWidget::leaveEvent(QEvent* event)
{
    hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace qthost
