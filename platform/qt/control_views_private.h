#pragma once
// Makers of the views that live in files of their own.

#include <memory>

class QWidget;

namespace forms {
class DatePicker;
class FlexGrid;
class ListControl;
class MonthView;
class RichTextBox;
} // namespace forms

namespace qthost {

class ControlView;
class FormWindow;
class QtHost;

std::unique_ptr<ControlView> makeGridView(QtHost&, FormWindow&, forms::FlexGrid&, QWidget*);
std::unique_ptr<ControlView> makeDatePickerView(QtHost&, FormWindow&, forms::DatePicker&, QWidget*);
std::unique_ptr<ControlView> makeMonthView(QtHost&, FormWindow&, forms::MonthView&, QWidget*);
std::unique_ptr<ControlView> makeRichTextView(QtHost&, FormWindow&, forms::RichTextBox&, QWidget*);
// List box, combo box, drive, folder and file lists.
std::unique_ptr<ControlView> makeListView(QtHost&, FormWindow&, forms::ListControl&, QWidget*);

} // namespace qthost
