// Views of the ordinary controls: labels, text boxes, buttons, image buttons, check and
// option buttons, frames, scroll bars, progress bars, pictures, lines and shapes, the
// web-view stand-in and the toolbar.

#include "platform/qt/control_view.h"
#include "platform/qt/control_views_private.h"

#include "platform/forms/controls.h"
#include "platform/forms/date_controls.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/flex_grid.h"
#include "platform/forms/menu.h"
#include "platform/forms/rich_text_box.h"
#include "platform/forms/toolbar.h"
#include "platform/qt/form_window.h"
#include "platform/qt/image_button_widget.h"
#include "platform/qt/pictures.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace qthost {

namespace {

// Gives the horizontal part only. Callers OR in the vertical flag themselves: a label adds
// AlignTop, a one-line text box AlignVCenter. Any value other than Right and Center falls to the
// left.
Qt::Alignment qalign(forms::Alignment a)
{
    switch (a) {
    case forms::Alignment::Right:
        return Qt::AlignRight;
    case forms::Alignment::Center:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

// Label: a caption, transparent over the form's picture when asked.
class LabelView : public ControlView
{
public:
    // The QLabel belongs to its Qt parent. The view keeps a typed raw pointer beside the guarded
    // one that setWidget takes, and inside the class the member `widget` hides the base's widget()
    // accessor. The other views here are built the same way.
    LabelView(QtHost& h, FormWindow& w, forms::Label& c, QWidget* parent)
        : ControlView(h, w, c), label(c), widget(new QLabel(parent))
    {
        setWidget(widget);
    }

protected:
    bool windowless() const override { return true; }
    bool clickable() const override { return true; }
    // A transparent label must neither fill its background nor have its colours painted there, so
    // this test and setAutoFillBackground in updateOwn read the same property and have to stay in
    // step.
    bool paintsBackground() const override { return !label.transparent(); }
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Text)
            widget->setText(qstr(label.caption()));
        // Colors is handled together with Style so that a change to the label's transparency is
        // picked up whichever of the two properties announces it.
        if (p == forms::Prop::Style || p == forms::Prop::Colors) {
            widget->setAlignment(qalign(label.alignment()) | Qt::AlignTop);
            // A label wraps its caption at blanks within its width; only a label that sizes
            // itself to its caption without WordWrap keeps it on one line.
            widget->setWordWrap(!label.autoSize() || label.wordWrap());
            widget->setAutoFillBackground(!label.transparent());
        }
        // The caption's place depends on five properties: a window being made sets them all
        // and then places it once.
        if ((p == forms::Prop::Geometry || p == forms::Prop::Font || p == forms::Prop::Style ||
             p == forms::Prop::Colors || p == forms::Prop::Text) &&
            !updatingAll())
            placeCaption();
    }
    // During updateAll the single-property calls skip placeCaption, so this is the one placement,
    // made when height, font and caption are all in the widget.
    void allUpdated() override { placeCaption(); }

    // A label that paints its own box (a folder shown in a coloured field) keeps a caption of
    // one line off the box's top edge when the box is taller than the line; a transparent
    // label, a wrapped caption or a box of one line's height shows the text as it always did.
    // The caption is measured only for an opaque box with room to spare.
    void placeCaption()
    {
        int top = 0;
        if (!label.transparent()) {
            const QFontMetrics metrics = widget->fontMetrics();
            const int room = widget->height() - metrics.height();
            // The offset is half the spare height, at most 3 pixels, and nothing below 4 pixels of
            // room. A box 20 high with a 14-pixel line has room 6 and gets 3; room 4 gets 2; room
            // 3 stays at 0. A caption wider than the box is left at the top because it will wrap.
            if (room >= 4 && metrics.horizontalAdvance(qstr(label.caption())) <= widget->width())
                top = std::min(room / 2, 3);
        }
        // Written even when the offset is 0, so that a label which turns transparent or gets a
        // longer caption loses the margin it had before.
        widget->setContentsMargins(0, top, 0, 0);
    }

private:
    forms::Label& label;
    QLabel* widget;
};

// Text box: one line (QLineEdit) or several (QPlainTextEdit). MaxLength refuses what the
// person types past it but never cuts a text set by the program, so the Qt limit is not used.
class TextBoxView : public ControlView
{
public:
    // The choice between the two widgets is made once, from multiLine() at construction. Exactly
    // one of `single` and `multi` is non-null from then on, and the other methods test the
    // pointers to know which kind they serve.
    TextBoxView(QtHost& h, FormWindow& w, forms::TextBox& c, QWidget* parent)
        : ControlView(h, w, c), box(c)
    {
        // The caret and selection the person makes are the box's SelStart and SelLength.
        if (c.multiLine()) {
            multi = new QPlainTextEdit(parent);
            setWidget(multi);
            // textChanged fires for changes made by code as well as by typing, unlike QLineEdit's
            // textEdited. The mirroring test in edited() keeps the program's own writes from
            // coming back as user edits.
            connect(multi, &QPlainTextEdit::textChanged, this,
                    [this] { edited(utf8(multi->toPlainText()), multi->textCursor().position()); });
            const auto selected = [this] {
                const QTextCursor cursor = multi->textCursor();
                // The anchor stays where the selection began and may lie after the caret. Dragging
                // backwards from 8 to 3 gives anchor 8 and position 3, which is reported as start
                // 3, length 5.
                const int start = std::min(cursor.anchor(), cursor.position());
                selectedByPerson(start, std::max(cursor.anchor(), cursor.position()) - start);
            };
            connect(multi, &QPlainTextEdit::selectionChanged, this, selected);
            // Both signals are needed: moving the caret with nothing selected changes the position
            // but no selection, and the box's SelStart must still follow.
            connect(multi, &QPlainTextEdit::cursorPositionChanged, this, selected);
        } else {
            single = new QLineEdit(parent); // framed, as a line edit is made
            setWidget(single);
            connect(single, &QLineEdit::textEdited, this,
                    [this](const QString& t) { edited(utf8(t), single->cursorPosition()); });
            const auto selected = [this] {
                // Without a selection QLineEdit reports -1 as selectionStart, so the caret
                // position is sent with length 0 instead.
                if (single->hasSelectedText())
                    selectedByPerson(single->selectionStart(), single->selectionLength());
                else
                    selectedByPerson(single->cursorPosition(), 0);
            };
            connect(single, &QLineEdit::selectionChanged, this, selected);
            connect(single, &QLineEdit::cursorPositionChanged, this, selected);
        }
    }

protected:
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Text || p == forms::Prop::Value) {
            const QString text = qstr(box.text());
            // Text is written only when it differs. After the person's own edit the widget already
            // holds it, and setText would throw away the undo history and send the caret to the
            // end.
            if (single && single->text() != text) {
                single->setText(text);
                // Replacing the text moved the caret, so the box's own selection is put back. The
                // same holds for the several-line widget below.
                showSelection();
            }
            if (multi && multi->toPlainText() != text) {
                multi->setPlainText(text);
                showSelection();
            }
        }
        if (p == forms::Prop::Selection)
            showSelection();
        if (p == forms::Prop::Style) {
            if (single) {
                // Only whether the password character is empty counts here; the mask that appears
                // is Qt's own, whatever character the program chose.
                single->setEchoMode(box.passwordChar().empty() ? QLineEdit::Normal
                                                               : QLineEdit::Password);
                single->setReadOnly(box.locked());
                single->setAlignment(qalign(box.alignment()) | Qt::AlignVCenter);
            }
            if (multi)
                multi->setReadOnly(box.locked());
        }
    }

private:
    // The box's selection, as the program set it, into the widget.
    void showSelection()
    {
        const int start = box.selStart();
        const int length = box.selLength();
        if (single) {
            // A length of 0 means a bare caret, which also clears any selection the line edit
            // still shows.
            if (length > 0)
                single->setSelection(start, length);
            else
                single->setCursorPosition(start);
        }
        if (multi) {
            QTextCursor cursor = multi->textCursor();
            // characterCount includes the closing paragraph mark, so an empty document counts 1
            // and `end` is 0. With "abc" the count is 4 and `end` is 3; a selection from 2 with
            // length 10 is cut to 2..3. QTextCursor does not move to a position outside the
            // document, hence the clamping.
            const int end = static_cast<int>(multi->document()->characterCount()) - 1;
            cursor.setPosition(std::min(start, end));
            // The first setPosition placed anchor and caret together; KeepAnchor now moves only
            // the caret, which makes the selection.
            cursor.setPosition(std::min(start + length, end), QTextCursor::KeepAnchor);
            multi->setTextCursor(cursor);
        }
    }
    void selectedByPerson(int start, int length)
    {
        // `box` is a plain reference and cannot tell that its control has gone, so `model` is
        // tested before the box is touched. While the host mirrors the model, caret moves are the
        // program's own and are not reported as the person's.
        if (!model || host.mirroring())
            return;
        box.userSelect(start, length);
    }
    // Takes the widget's whole new text and the caret after the edit. The widget has already
    // changed by now, so refusing an edit means writing the box's text back over it.
    void edited(const std::string& text, int caret)
    {
        if (!model || host.mirroring())
            return;
        const int limit = box.maxLength();
        // Lengths are counted in QString units, not in the bytes of the std::string: "é" counts as
        // 1 although it takes two bytes in UTF-8.
        const auto length = [](const std::string& s) { return qstr(s).size(); };
        // A limit of 0 or less means no limit. Text past the limit is refused only if it also
        // grew: with a limit of 5 and 8 characters set by the program, deleting one leaves 7 and
        // is accepted, while typing a ninth is refused.
        if (limit > 0 && length(text) > limit && length(text) > length(box.text())) {
            update(forms::Prop::Text); // refused: the box keeps its text
            return;
        }
        // `text` is captured by reference, so the action has to run before this call returns; it
        // could not be kept for later without a copy.
        act([this, &text, caret] { box.userEdit(text, caret); });
    }

    forms::TextBox& box;
    QLineEdit* single = nullptr;
    QPlainTextEdit* multi = nullptr;
};

// Has two ways to a click: the mouse goes through the base class's press and release handling, as
// clickable() is true, and the keyboard through Qt's clicked signal. Both end in the control,
// whose state updateOwn then copies into the button.
class CommandButtonView : public ControlView
{
public:
    CommandButtonView(QtHost& h, FormWindow& w, forms::CommandButton& c, QWidget* parent)
        : ControlView(h, w, c), button(c), widget(new QPushButton(parent))
    {
        setWidget(widget);
        // Mouse clicks come through the event filter; this is the keyboard's click.
        connect(widget, &QPushButton::clicked, this, [this] { act([this] { button.click(); }); });
    }

protected:
    bool clickable() const override { return true; }
    bool paintsBackground() const override { return false; }
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Text)
            widget->setText(qstr(button.caption()));
        if (p == forms::Prop::Picture) {
            const QPixmap pixmap = picturePixmap(button.picture(), QSize(32, 32));
            widget->setIcon(QIcon(pixmap));
            // The icon size is set to the pixmap's own, as Qt would otherwise fit the icon to the
            // style's default size. Without a picture the pixmap is null, which gives an empty
            // icon of size 0 by 0.
            widget->setIconSize(pixmap.size());
        }
        if (p == forms::Prop::Style)
            widget->setDefault(button.isDefault());
    }

private:
    forms::CommandButton& button;
    QPushButton* widget;
};

// Image: the picture, stretched or at its own size.
class ImageView : public ControlView
{
public:
    ImageView(QtHost& h, FormWindow& w, forms::Image& c, QWidget* parent)
        : ControlView(h, w, c), image(c), widget(new QLabel(parent))
    {
        setWidget(widget);
        widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

protected:
    bool windowless() const override { return true; }
    bool clickable() const override { return true; }
    bool paintsBackground() const override { return false; }
    void updateOwn(forms::Prop p) override
    {
        if (p != forms::Prop::Picture && p != forms::Prop::Style && p != forms::Prop::Geometry)
            return; // nothing of the picture changed: no look-up in the icon theme
        // A theme icon is drawn at the control's size, so it follows the control's geometry.
        const bool themed = fromTheme(image.picture());
        // An ordinary picture does not depend on the control's size: when it is stretched, QLabel
        // rescales its contents by itself after a resize. Only a theme icon has to be fetched
        // again.
        if (p == forms::Prop::Geometry && !themed)
            return;
        widget->setPixmap(picturePixmap(image.picture(), widget->size()));
        // Scaled contents fill the label without keeping proportions. A theme icon was already
        // asked for at the label's size, so it is centred rather than scaled and is not distorted
        // in an oblong control.
        widget->setScaledContents(image.stretch() && !themed);
        widget->setAlignment(themed ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
    }

private:
    forms::Image& image;
    QLabel* widget;
};

// Leaves the drawing to ImageButtonWidget and feeds it picture, caption, font and pressed state.
// As with the command button, the clicked signal leads to button.click() through act().
class ImageButtonView : public ControlView
{
public:
    ImageButtonView(QtHost& h, FormWindow& w, forms::ImageButton& c, QWidget* parent)
        : ControlView(h, w, c), button(c), widget(new ImageButtonWidget(parent))
    {
        setWidget(widget);
        connect(widget, &QAbstractButton::clicked, this,
                [this] { act([this] { button.click(); }); });
    }

protected:
    bool clickable() const override { return true; }
    bool paintsBackground() const override { return false; }
    // Tells the widget that the model already shows the press by itself, so that its own drawing
    // can take that into account; the base class calls it with false after the release.
    void pressShownByModel(bool yes) override { widget->setPressShownByModel(yes); }
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Text)
            widget->setText(qstr(button.caption()));
        // A theme icon is fetched for the widget's size and so again after a resize; any other
        // picture is fetched only when it changes.
        if (p == forms::Prop::Picture ||
            (p == forms::Prop::Geometry && fromTheme(button.picture())))
            widget->setPicture(picturePixmap(button.picture(), widget->size()));
        // The flat face shows its caption at the size that fits it.
        if (p == forms::Prop::Text || p == forms::Prop::Font || p == forms::Prop::Geometry)
            widget->setFont(qfont(button.flatCaptionFont()));
    }

private:
    forms::ImageButton& button;
    ImageButtonWidget* widget;
};

// The model owns the value and the widget only displays it. A click is passed to box.click(), and
// whatever value the box then has is written back.
class CheckBoxView : public ControlView
{
public:
    CheckBoxView(QtHost& h, FormWindow& w, forms::CheckBox& c, QWidget* parent)
        : ControlView(h, w, c), box(c), widget(new QCheckBox(parent))
    {
        setWidget(widget);
        // The box paints its own colour behind its caption, as a label does (a button's
        // background role would be the palette's button colour).
        widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
        widget->setTristate(false);
        connect(widget, &QCheckBox::clicked, this, [this] {
            act([this] { box.click(); });
            // Qt has already flipped the check mark when clicked arrives. Writing the model's
            // value back keeps the two alike when the control ends up with another value than Qt
            // chose, or when act() did not run the action.
            update(forms::Prop::Value);
        });
    }

protected:
    bool clickable() const override { return true; }
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Text)
            widget->setText(qstr(box.caption()));
        if (p == forms::Prop::Value) {
            const int v = box.value();
            // Setting PartiallyChecked makes Qt switch the box to three states by itself, despite
            // setTristate(false) above. A later click may then step through Qt's own cycle, which
            // the write-back after the click corrects.
            widget->setCheckState(v == forms::CheckBox::Checked  ? Qt::Checked
                                  : v == forms::CheckBox::Grayed ? Qt::PartiallyChecked
                                                                 : Qt::Unchecked);
        }
    }

private:
    forms::CheckBox& box;
    QCheckBox* widget;
};

// Option button: the model clears the other options of the container, so Qt's own
// exclusivity is off.
class OptionButtonView : public ControlView
{
public:
    OptionButtonView(QtHost& h, FormWindow& w, forms::OptionButton& c, QWidget* parent)
        : ControlView(h, w, c), option(c), widget(new QRadioButton(parent))
    {
        setWidget(widget);
        widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
        // Besides leaving the choice to the model, this lets updateOwn clear the button: Qt
        // ignores setChecked(false) on the checked button of an auto-exclusive group.
        widget->setAutoExclusive(false);
        connect(widget, &QRadioButton::clicked, this, [this] {
            act([this] { option.click(); });
            // Without auto-exclusivity a click on an option that is already on makes Qt turn it
            // off. Writing the model's value back switches it on again if the option is still
            // chosen.
            update(forms::Prop::Value);
        });
    }

protected:
    bool clickable() const override { return true; }
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Text)
            widget->setText(qstr(option.caption()));
        if (p == forms::Prop::Value)
            widget->setChecked(option.value());
    }

private:
    forms::OptionButton& option;
    QRadioButton* widget;
};

// Shows a caption around a group of controls. Its background depends on the colour alone, and
// paintsBackground() is the single test used both by the base class and for the fill in updateOwn.
class FrameView : public ControlView
{
public:
    FrameView(QtHost& h, FormWindow& w, forms::Frame& c, QWidget* parent)
        : ControlView(h, w, c), frame(c), widget(new QGroupBox(parent))
    {
        setWidget(widget);
    }

protected:
    bool clickable() const override { return true; }
    // A frame in the default colour lets the window (and its background picture) show
    // through; one the program colours paints its own background.
    bool paintsBackground() const override
    {
        return frame.backColor() != forms::colorButtonFace;
    }
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Text)
            widget->setTitle(qstr(frame.caption()));
        if (p == forms::Prop::Colors)
            widget->setAutoFillBackground(paintsBackground());
    }

private:
    forms::Frame& frame;
    QGroupBox* widget;
};

// Scroll bar. A bar whose Min is above its Max runs backwards: the Qt bar keeps an ordinary
// range and shows it inverted.
class ScrollBarView : public ControlView
{
public:
    // The orientation is read once, here; updateOwn does not change it later.
    ScrollBarView(QtHost& h, FormWindow& w, forms::ScrollBar& c, QWidget* parent)
        : ControlView(h, w, c), bar(c),
          widget(new QScrollBar(c.orientation() == forms::ScrollBar::Orientation::Horizontal
                                    ? Qt::Horizontal
                                    : Qt::Vertical,
                                parent))
    {
        setWidget(widget);
        connect(widget, &QScrollBar::valueChanged, this, [this](int v) {
            // The slider's state is read before the action runs and passed by value, so the
            // control learns whether this change is a step of a drag still under way or a finished
            // move.
            const bool dragging = widget->isSliderDown();
            act([this, v, dragging] { bar.userScroll(v, dragging); });
        });
        // The changes made during a drag were all reported with `dragging` true. This last call
        // repeats the final value with false, so that the control sees the drag end even though
        // the value does not change on release.
        connect(widget, &QScrollBar::sliderReleased, this, [this] {
            const int v = widget->value();
            act([this, v] { bar.userScroll(v, false); });
        });
    }

protected:
    bool paintsBackground() const override { return false; }
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Value || p == forms::Prop::Layout || p == forms::Prop::Style) {
            const int lo = std::min(bar.min(), bar.max());
            const int hi = std::max(bar.min(), bar.max());
            // The range goes in before the value because Qt clamps setValue to the current range:
            // with an old range of 0..10, a new value of 50 would be stored as 10.
            widget->setRange(lo, hi);
            // With Min 100 and Max 0 the Qt range is 0..100 and 100 lies at the top or left end.
            // Values need no conversion in either direction; only the drawing and the direction of
            // keys and wheel are turned round.
            widget->setInvertedAppearance(bar.min() > bar.max());
            widget->setInvertedControls(bar.min() > bar.max());
            widget->setSingleStep(std::max(1, bar.smallChange()));
            widget->setPageStep(std::max(1, bar.largeChange()));
            widget->setValue(bar.value());
        }
    }

private:
    forms::ScrollBar& bar;
    QScrollBar* widget;
};

// Maps the control's range onto a fixed scale of whole steps, since QProgressBar holds integers
// only. The person cannot change it, so nothing flows back to the control.
class ProgressBarView : public ControlView
{
public:
    ProgressBarView(QtHost& h, FormWindow& w, forms::ProgressBar& c, QWidget* parent)
        : ControlView(h, w, c), bar(c), widget(new QProgressBar(parent))
    {
        setWidget(widget);
        widget->setTextVisible(false);
        widget->setRange(0, steps);
    }

protected:
    bool paintsBackground() const override { return false; }
    void updateOwn(forms::Prop p) override
    {
        if (p != forms::Prop::Value && p != forms::Prop::Layout)
            return;
        const double span = bar.max() - bar.min();
        // An empty or reversed range gives 0 and avoids a division by zero. With Min 0, Max 3 and
        // value 1 the part is 0.333 and the bar stands at 333 of 1000; a value outside the range
        // is clamped to one of the ends.
        const double part = span > 0 ? (bar.value() - bar.min()) / span : 0;
        widget->setValue(static_cast<int>(std::lround(std::clamp(part, 0.0, 1.0) * steps)));
    }

private:
    static constexpr int steps = 1000;
    forms::ProgressBar& bar;
    QProgressBar* widget;
};

// Picture box: a container with a picture at its own size, optionally with a border.
class PictureBoxView : public ControlView
{
public:
    PictureBoxView(QtHost& h, FormWindow& w, forms::PictureBox& c, QWidget* parent)
        : ControlView(h, w, c), box(c), widget(new QLabel(parent))
    {
        setWidget(widget);
        widget->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        widget->setAutoFillBackground(true);
    }

protected:
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Picture)
            widget->setPixmap(picturePixmap(box.picture(), widget->size()));
        if (p == forms::Prop::Style)
            widget->setFrameStyle(box.border() ? QFrame::Panel | QFrame::Sunken : QFrame::NoFrame);
    }

private:
    forms::PictureBox& box;
    QLabel* widget;
};

// A widget that paints a line or a shape and lets the mouse through.
class FigureWidget : public QWidget
{
public:
    explicit FigureWidget(QWidget* parent) : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Set by the view that makes the widget. It reads the control at each paint, so after a change
    // the view only has to call update(); while it is empty nothing is drawn.
    std::function<void(QPainter&)> paint;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (paint)
            paint(painter);
    }
};

// Derives the widget's rectangle from the line's two end points and draws the line inside it.
// updateOwn and the paint function use the same scale and pen width, and must go on doing so for
// the line to fit its widget.
class LineView : public ControlView
{
public:
    LineView(QtHost& h, FormWindow& w, forms::Line& c, QWidget* parent)
        : ControlView(h, w, c), line(c), widget(new FigureWidget(parent))
    {
        setWidget(widget);
        widget->paint = [this](QPainter& painter) {
            const TwipsScale& s = host.scale();
            painter.setPen(QPen(qcolor(line.borderColor()), std::max(1, line.borderWidth())));
            // The end points are in the parent's coordinates, while the painter starts at the
            // widget's own corner, so the widget's position is taken off.
            const QPoint origin = widget->pos();
            painter.drawLine(QPoint(s.toPixels(line.x1()), s.toPixels(line.y1())) - origin,
                             QPoint(s.toPixels(line.x2()), s.toPixels(line.y2())) - origin);
        };
    }

protected:
    bool windowless() const override { return true; }
    bool paintsBackground() const override { return false; }
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Geometry || p == forms::Prop::Style) {
            // The widget covers the two points with room for the pen.
            const TwipsScale& s = host.scale();
            const int pad = std::max(1, line.borderWidth());
            // normalized() allows the end points in any order, and the padding keeps a thick pen
            // from being cut and a level line from having no room. From pixel (10,20) to (110,20)
            // with width 1 the widget starts at (9,19), and the line is drawn from (1,1) to
            // (101,1).
            const QRect r = QRect(QPoint(s.toPixels(line.x1()), s.toPixels(line.y1())),
                                  QPoint(s.toPixels(line.x2()), s.toPixels(line.y2())))
                                .normalized()
                                .adjusted(-pad, -pad, pad, pad);
            widget->setGeometry(r);
        }
        widget->update();
    }

private:
    forms::Line& line;
    FigureWidget* widget;
};

// Has no state beyond the control: the paint function works out pen, fill and outline afresh each
// time, and any property change simply asks for a repaint.
class ShapeView : public ControlView
{
public:
    ShapeView(QtHost& h, FormWindow& w, forms::Shape& c, QWidget* parent)
        : ControlView(h, w, c), shape(c), widget(new FigureWidget(parent))
    {
        setWidget(widget);
        widget->paint = [this](QPainter& painter) {
            const int pen = std::max(1, shape.borderWidth());
            painter.setPen(QPen(qcolor(shape.borderColor()), pen));
            painter.setBrush(shape.filled() ? QBrush(qcolor(shape.fillColor())) : Qt::NoBrush);
            // The pen is centred on the outline, so the rectangle shrinks by half its width on
            // each side to keep the border inside the widget. A widget of 40 by 20 with a pen of 2
            // leaves 38 by 18, starting at (1,1).
            QRectF r =
                QRectF(widget->rect()).adjusted(pen / 2.0, pen / 2.0, -pen / 2.0, -pen / 2.0);
            using K = forms::Shape::Kind;
            const K k = shape.shape();
            // Kinds with equal sides use the shorter side and are centred: 38 by 18 becomes 18 by
            // 18 at (11,1). Square then goes on to drawRect and Circle to drawEllipse like their
            // oblong relatives.
            if (k == K::Square || k == K::Circle || k == K::RoundedSquare) {
                const double side = std::min(r.width(), r.height());
                r = QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
            }
            if (k == K::Oval || k == K::Circle)
                painter.drawEllipse(r);
            else if (k == K::RoundedRectangle || k == K::RoundedSquare)
                painter.drawRoundedRect(r, r.width() / 10, r.height() / 10);
            else
                painter.drawRect(r);
        };
    }

protected:
    bool windowless() const override { return true; }
    bool paintsBackground() const override { return false; }
    void updateOwn(forms::Prop) override { widget->update(); }

private:
    forms::Shape& shape;
    FigureWidget* widget;
};

// The web-view stand-in: the address as a link; the program opens it with the desktop.
class WebBrowserView : public ControlView
{
public:
    WebBrowserView(QtHost& h, FormWindow& w, forms::WebBrowser& c, QWidget* parent)
        : ControlView(h, w, c), browser(c), widget(new QLabel(parent))
    {
        setWidget(widget);
        widget->setAlignment(Qt::AlignCenter);
        widget->setWordWrap(true);
        // Plain text stops QLabel from guessing at rich text, so characters such as & and < in an
        // address are shown as they are.
        widget->setTextFormat(Qt::PlainText);
        widget->setFrameStyle(QFrame::StyledPanel);
    }

protected:
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Text || p == forms::Prop::Value)
            widget->setText(qstr(browser.locationUrl()));
    }

private:
    forms::WebBrowser& browser;
    QLabel* widget;
};

// Rebuilds its actions from the model whenever items, value or pictures change, and sends clicks
// back by button number. Pressed states belong to the model; no QActionGroup is involved.
class ToolbarView : public ControlView
{
public:
    ToolbarView(QtHost& h, FormWindow& w, forms::Toolbar& c, QWidget* parent)
        : ControlView(h, w, c), bar(c), widget(new QToolBar(parent))
    {
        setWidget(widget);
        widget->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        widget->setMovable(false);
    }

protected:
    bool paintsBackground() const override { return false; }
    void updateOwn(forms::Prop p) override
    {
        if (p != forms::Prop::Items && p != forms::Prop::Value && p != forms::Prop::Picture)
            return;
        widget->clear();
        // Buttons are numbered from 1, and separators use up numbers too. With a separator as
        // button 2, the button after it reports 3 to userClickButton, so `i` must not be replaced
        // by a count of actions.
        for (int i = 1; i <= bar.buttonCount(); ++i) {
            const forms::Toolbar::Button& b = bar.button(i);
            if (b.style == forms::Toolbar::ButtonStyle::Separator) {
                widget->addSeparator()->setVisible(b.visible);
                continue;
            }
            QAction* action = widget->addAction(qstr(b.caption));
            // An image number of 0 means that the button has no picture; the image list is tested
            // first because a toolbar may have none.
            if (bar.imageList() && b.image > 0)
                action->setIcon(pictureIcon(bar.imageList()->picture(b.image)));
            action->setToolTip(qstr(b.toolTip));
            action->setEnabled(b.enabled);
            action->setVisible(b.visible);
            // Buttons of a group are merely checkable to Qt. Which of them is down comes from
            // `pressed`, set on the next line but one of calls, after the action has been made
            // checkable.
            action->setCheckable(b.style == forms::Toolbar::ButtonStyle::Check ||
                                 b.style == forms::Toolbar::ButtonStyle::ButtonGroup);
            action->setChecked(b.pressed);
            action->setObjectName(qstr(b.key));
            // triggered comes from the person's click and not from setChecked, so filling the bar
            // does not call the model. The number is captured by value, as the loop variable is
            // gone by then.
            connect(action, &QAction::triggered, this, [this, i] {
                act([this, i] { bar.userClickButton(i); });
                // Qt has already toggled a checkable action by itself; the rebuild takes the
                // pressed states of the whole bar from the model, including group members the
                // click released.
                update(forms::Prop::Value);
            });
        }
    }

private:
    forms::Toolbar& bar;
    QToolBar* widget;
};

} // namespace

// Tries the kinds in turn and the first cast that fits wins. dynamic_cast also accepts a derived
// class, so a kind that derives from another listed here has to be tested before it. Each view
// keeps a reference to the control, which must therefore stay alive while the view can still call
// it.
std::unique_ptr<ControlView> makeControlView(QtHost& host, FormWindow& window, forms::Control& c)
{
    if (c.isInvisibleAtRunTime() || dynamic_cast<forms::Menu*>(&c))
        return nullptr;
    // Looked up only after the controls without a window have been turned away. Every view gets
    // this parent, so a control inside a frame or picture box becomes a child of that container's
    // widget.
    QWidget* parent = containerWidget(window, c.container());
    if (auto* x = dynamic_cast<forms::ImageButton*>(&c))
        return std::make_unique<ImageButtonView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::Image*>(&c))
        return std::make_unique<ImageView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::Label*>(&c))
        return std::make_unique<LabelView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::TextBox*>(&c))
        return std::make_unique<TextBoxView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::CommandButton*>(&c))
        return std::make_unique<CommandButtonView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::CheckBox*>(&c))
        return std::make_unique<CheckBoxView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::OptionButton*>(&c))
        return std::make_unique<OptionButtonView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::Frame*>(&c))
        return std::make_unique<FrameView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::ScrollBar*>(&c))
        return std::make_unique<ScrollBarView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::ProgressBar*>(&c))
        return std::make_unique<ProgressBarView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::PictureBox*>(&c))
        return std::make_unique<PictureBoxView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::Line*>(&c))
        return std::make_unique<LineView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::Shape*>(&c))
        return std::make_unique<ShapeView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::WebBrowser*>(&c))
        return std::make_unique<WebBrowserView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::Toolbar*>(&c))
        return std::make_unique<ToolbarView>(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::FlexGrid*>(&c))
        return makeGridView(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::DatePicker*>(&c))
        return makeDatePickerView(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::MonthView*>(&c))
        return makeMonthView(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::RichTextBox*>(&c))
        return makeRichTextView(host, window, *x, parent);
    if (auto* x = dynamic_cast<forms::ListControl*>(&c))
        return makeListView(host, window, *x, parent);
    // A kind that none of the casts recognises gets no view, so callers have to expect null here
    // as well as for timers and menus.
    return nullptr;
}

} // namespace qthost
