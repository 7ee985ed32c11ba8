// Views of the date picker (a date box with a calendar popup, dd/mm/yyyy) and the month
// calendar.
//
// The date box is a line of text of our own rather than a sectioned date editor: a date typed
// over the shown one is the date typed, with or without the slashes, and a text that is no
// date never becomes another date. Every key hands the text to the model (DatePicker::userType),
// which takes a whole valid date at once and otherwise holds the date the box had before the
// typing; leaving the box or Enter settles it (userSettle): an impossible or unfinished text is
// refused, naming it, and the box keeps its focus and its date.

#include "platform/qt/control_view.h"
#include "platform/qt/control_views_private.h"

#include "platform/forms/date_controls.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <functional>

namespace qthost {

namespace {

// The text line of the date box. A digit typed into a whole date overwrites the digit under
// the cursor (stepping over the slashes), and a slash typed before a slash steps over it, so
// that typing at any place of a shown date keeps its shape. Entering the box selects its text,
// so that what is typed replaces it.
class DateLine : public QLineEdit
{
public:
    explicit DateLine(QWidget* parent) : QLineEdit(parent)
    {
        // Day, month and year split by slashes, or the eight digits alone.
        setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral(R"(\d{0,2}(/\d{0,2}(/\d{0,4})?)?|\d{0,8})")),
            this));
        setMaxLength(10);
    }

    // F4 or Alt+Down: the calendar drops down.
    std::function<void()> dropDown;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (dropDown && (event->key() == Qt::Key_F4 ||
                         (event->key() == Qt::Key_Down && event->modifiers() & Qt::AltModifier))) {
            dropDown();
            return;
        }
        const QString typed = event->text();
        if (typed.size() == 1 && !hasSelectedText() && event->modifiers() == Qt::NoModifier) {
            const QChar c = typed.front();
            const int at = cursorPosition();
            QString t = text();
            if (c == QLatin1Char('/') && at < t.size() && t[at] == c) {
                setCursorPosition(at + 1);
                return;
            }
            if (c.isDigit() && t.size() == maxLength()) {
                int pos = at;
                while (pos < t.size() && !t[pos].isDigit())
                    ++pos;
                if (pos < t.size()) {
                    t[pos] = c;
                    setText(t);
                    setCursorPosition(pos + 1);
                    emit textEdited(t);
                }
                return;
            }
        }
        QLineEdit::keyPressEvent(event);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        selectAll();
        // A click places the cursor at its release; the text is selected after it instead.
        selectOnRelease = event->reason() == Qt::MouseFocusReason;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        QLineEdit::mouseReleaseEvent(event);
        if (selectOnRelease && !hasSelectedText())
            selectAll();
        selectOnRelease = false;
    }

private:
    bool selectOnRelease = false;
};

// Where a popup of `size` drops from `box`: under it, or over it where the screen has no room
// below, and moved left or right so that it stays whole on the box's screen.
QPoint popupPlace(const QWidget& box, QSize size)
{
    const QPoint below = box.mapToGlobal(QPoint(0, box.height()));
    const QScreen* screen = box.screen();
    if (!screen)
        return below;
    const QRect room = screen->availableGeometry();
    QPoint at = below;
    if (at.y() + size.height() > room.bottom() + 1) {
        const int above = box.mapToGlobal(QPoint(0, 0)).y() - size.height();
        at.setY(above >= room.top() ? above
                                    : std::max(room.top(), room.bottom() + 1 - size.height()));
    }
    at.setX(
        std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
    return at;
}

// The date box: the text line, the button that drops the calendar down, and the calendar.
class DateBox : public QWidget
{
public:
    explicit DateBox(QWidget* parent)
        : QWidget(parent), line(new DateLine(this)), drop(new QToolButton(this))
    {
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(line, 1);
        layout->addWidget(drop);
        drop->setArrowType(Qt::DownArrow);
        drop->setFocusPolicy(Qt::NoFocus);
        drop->setObjectName(QStringLiteral("drop"));
        line->setObjectName(QStringLiteral("text"));
        setFocusProxy(line);
    }

    // The calendar is made on its first drop-down: a form of many date boxes opens without
    // building a calendar for each. Returns true when it was made by this call.
    bool makeCalendar()
    {
        if (calendar)
            return false;
        calendar = new QCalendarWidget(this);
        calendar->setWindowFlags(Qt::Popup);
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setGridVisible(true);
        calendar->hide();
        return true;
    }

    DateLine* const line;
    QToolButton* const drop;
    QCalendarWidget* calendar = nullptr;

protected:
    // A box too narrow to show even the day beside its button (a picker set beside a date
    // box of its own) is the drop button alone: a sliver of a cut digit would only mislead.
    // The text line stays in the focus chain, at no width.
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        const int frame = 2 * line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, line);
        const QMargins m = line->textMargins();
        const int day = line->fontMetrics().horizontalAdvance(QStringLiteral("00")) + frame +
                        m.left() + m.right() + 4;
        line->setMaximumWidth(width() - drop->sizeHint().width() < day ? 0 : QWIDGETSIZE_MAX);
    }
};

class DatePickerView : public ControlView
{
public:
    DatePickerView(QtHost& h, FormWindow& w, forms::DatePicker& c, QWidget* parent)
        : ControlView(h, w, c), picker(c), box(new DateBox(parent))
    {
        setWidget(box);
        // The text line takes the focus for the box (the box's own policy would pass on to
        // it): by a click always, with Tab when the control is in the tab order.
        box->line->setFocusPolicy(c.tabStop() ? Qt::StrongFocus : Qt::ClickFocus);
        watch(box->line);
        // A date typed into the box.
        connect(box->line, &QLineEdit::textEdited, this, [this](const QString& t) { typed(t); });
        connect(box->line, &QLineEdit::returnPressed, this, [this] { settle(); });
        connect(box->line, &QLineEdit::editingFinished, this, [this] { settle(); });
        // The calendar dropped down, on a day picked or without: DropDown, Change (when the
        // day differs), CloseUp. While it is open the box follows the calendar; the model
        // learns the day when it closes.
        connect(box->drop, &QToolButton::clicked, this, [this] { dropDown(); });
        box->line->dropDown = [this] { dropDown(); };
    }

protected:
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Value || p == forms::Prop::Text || p == forms::Prop::Style ||
            p == forms::Prop::Layout) {
            if (box->calendar)
                box->calendar->setDateRange(qdate(picker.minDate()), qdate(picker.maxDate()));
            show(picker.value());
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Escape closes the calendar without a day picked.
        if (dropped && watched == calendar && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            box->calendar->hide();
            return true;
        }
        if (dropped && watched == calendar && event->type() == QEvent::Hide) {
            dropped = false;
            const QDate d = picked.isValid() ? picked : qdate(picker.value());
            picked = QDate();
            act([this, d] { picker.userPick(modelDate(d)); });
            update(forms::Prop::Value);
            return false;
        }
        // The calendar's own keys and clicks stay in the calendar.
        if (watched == calendar)
            return false;
        return ControlView::eventFilter(watched, event);
    }

private:
    // Shows the model's date, unless the text already reads as that date.
    void show(const forms::Date& d)
    {
        const QString t = qstr(d.text());
        if (box->line->text() != t)
            box->line->setText(t);
    }

    // The text goes to the model at every key; a whole valid date it took shows in the box's
    // own form.
    void typed(const QString& t)
    {
        const std::string text = t.toStdString();
        act([this, text] { picker.userType(text); });
        const forms::Date d = forms::Date::fromText(text);
        if (model && d.valid() && picker.value() == d)
            show(d);
    }

    // Leaving the box or Enter: a text that is no date the box takes is refused (the model
    // says so) and the box, showing its date again, takes the focus back with the text
    // selected. The box losing the focus to the message says nothing more.
    void settle()
    {
        if (!model || settling)
            return;
        bool taken = true;
        settling = true;
        act([this, &taken] { taken = picker.userSettle(); });
        settling = false;
        if (!model)
            return;
        show(picker.value());
        if (!taken && picker.effectivelyEnabled()) {
            box->line->setFocus(Qt::OtherFocusReason);
            box->line->selectAll();
        }
    }

    void dropDown()
    {
        if (!model || !picker.effectivelyEnabled())
            return;
        if (box->makeCalendar()) {
            QCalendarWidget* made = box->calendar;
            connect(made, &QCalendarWidget::clicked, this, [this](QDate d) { pick(d); });
            connect(made, &QCalendarWidget::activated, this, [this](QDate d) { pick(d); });
            made->setDateRange(qdate(picker.minDate()), qdate(picker.maxDate()));
            calendar = made;
            made->installEventFilter(this);
        }
        picked = QDate();
        dropped = true;
        const QDate current = qdate(picker.value());
        if (current.isValid())
            box->calendar->setSelectedDate(current);
        box->calendar->adjustSize();
        box->calendar->move(popupPlace(*box, box->calendar->size()));
        box->calendar->show();
        // Shown, the popup has its final size.
        box->calendar->move(popupPlace(*box, box->calendar->frameGeometry().size()));
        box->calendar->setFocus(Qt::PopupFocusReason);
    }

    void pick(QDate d)
    {
        picked = d;
        box->calendar->hide();
    }

    forms::DatePicker& picker;
    DateBox* box;
    // Compared with the watched object only (never used through this pointer): the box and
    // its calendar may be going when their last events come.
    const QObject* calendar = nullptr;
    // The calendar is dropped down; the day picked in it.
    bool dropped = false;
    // A typed text being settled (its refusal on the screen).
    bool settling = false;
    QDate picked;
};

class MonthViewView : public ControlView
{
public:
    MonthViewView(QtHost& h, FormWindow& w, forms::MonthView& c, QWidget* parent)
        : ControlView(h, w, c), month(c), widget(new QCalendarWidget(parent))
    {
        setWidget(widget);
        widget->setFirstDayOfWeek(Qt::Monday);
        widget->setGridVisible(true);
        connect(widget, &QCalendarWidget::clicked, this, [this](QDate d) {
            act([this, d] { month.userClickDate(modelDate(d)); });
            update(forms::Prop::Value);
        });
        connect(widget, &QCalendarWidget::currentPageChanged, this, [this](int year, int m) {
            if (month.value().year == year && month.value().month == m)
                return;
            act([this, year, m] { month.userShowMonth(year, m); });
            update(forms::Prop::Value);
        });
    }

protected:
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Value && month.value().valid())
            widget->setSelectedDate(qdate(month.value()));
    }

private:
    forms::MonthView& month;
    QCalendarWidget* widget;
};

} // namespace

std::unique_ptr<ControlView> makeDatePickerView(QtHost& host, FormWindow& window,
                                                forms::DatePicker& c, QWidget* parent)
{
    return std::make_unique<DatePickerView>(host, window, c, parent);
}

std::unique_ptr<ControlView> makeMonthView(QtHost& host, FormWindow& window, forms::MonthView& c,
                                           QWidget* parent)
{
    return std::make_unique<MonthViewView>(host, window, c, parent);
}

} // namespace qthost
