// Views of the date picker (a date box with a calendar popup, dd/mm/yyyy) and the month
// calendar.

#include "platform/qt/control_view.h"
#include "platform/qt/control_views_private.h"

#include "platform/forms/date_controls.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_host.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QLineEdit>

namespace qthost {

namespace {

class DatePickerView : public ControlView
{
public:
    DatePickerView(QtHost& h, FormWindow& w, forms::DatePicker& c, QWidget* parent)
        : ControlView(h, w, c), picker(c), widget(new QDateEdit(parent))
    {
        setWidget(widget);
        widget->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        widget->setCalendarPopup(true);
        // A date typed into the box.
        connect(widget, &QDateEdit::dateChanged, this, [this](QDate d) {
            if (calendar && calendar->isVisible())
                return;
            act([this, d] { picker.userEdit(modelDate(d)); });
        });
    }

protected:
    void updateOwn(forms::Prop p) override
    {
        if (p == forms::Prop::Value || p == forms::Prop::Text || p == forms::Prop::Style ||
            p == forms::Prop::Layout) {
            widget->setDateRange(qdate(picker.minDate()), qdate(picker.maxDate()));
            if (picker.value().valid())
                widget->setDate(qdate(picker.value()));
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The box makes its calendar popup when it first drops down, not with the window (it
        // is the costliest widget of a form to build); it is set up as it is polished, before
        // it shows.
        if (!calendar && widget && watched == widget && event->type() == QEvent::ChildPolished) {
            auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
            if (child && child->isWindow())
                prepareCalendar();
        }
        if (event->type() == QEvent::Hide && calendar && watched == calendar->window()) {
            const QDate d = widget->date();
            act([this, d] { picker.userPick(modelDate(d)); });
            update(forms::Prop::Value);
            return false;
        }
        return ControlView::eventFilter(watched, event);
    }

private:
    void prepareCalendar()
    {
        calendar = widget->calendarWidget();
        calendar->setFirstDayOfWeek(Qt::Monday);
        calendar->setGridVisible(true);
        // The calendar popup closed, on a day picked or without: DropDown, Change (when the
        // day differs), CloseUp. While it is open the box follows the calendar; the model
        // learns the day when it closes.
        calendar->window()->installEventFilter(this);
    }

    forms::DatePicker& picker;
    QDateEdit* widget;
    QCalendarWidget* calendar = nullptr;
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
