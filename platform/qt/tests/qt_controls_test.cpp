// The sample form with one control of each kind, shown on the Qt host: the widgets and the
// model agree both ways for the controls whose widgets are more than a box of text.

#include "platform/qt/qt_host.h"

#include "platform/forms/forms.h"
#include "platform/forms/tests/sample_form.h"
#include "platform/forms/text_metrics.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/rich_text_document.h"
#include "platform/qt/tests/qt_app.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class SampleOnQt : public ::testing::Test
{
protected:
    SampleOnQt() : host((qthost::testing::application(), options())), app(host), form(app, log) {}

    qthost::QtHostOptions options()
    {
        qthost::QtHostOptions o;
        o.registryFolder = temp.filePath(QStringLiteral("ambrelo"));
        return o;
    }

    void SetUp() override
    {
        app.start();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window(form)));
        log.clear();
    }

    bool logged(const std::string& event) const
    {
        return std::find(log.begin(), log.end(), event) != log.end();
    }

    QTemporaryDir temp;
    qthost::QtHost host;
    forms::Application app;
    formstest::Log log;
    formstest::SampleForm form;
};

TEST_F(SampleOnQt, EveryControlWithAWindowHasItsWidget)
{
    for (forms::Control* c : form.controls()) {
        const bool windowless = c->isInvisibleAtRunTime() || dynamic_cast<forms::Menu*>(c);
        EXPECT_EQ(host.widget(*c) != nullptr, !windowless) << c->name();
    }
    // The menus are on the window's menu bar.
    auto* bar = host.window(form)->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions().front()->text(), QStringLiteral("&File"));
    QMenu* file = bar->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->actions().size(), 1);
    file->actions().front()->trigger();
    EXPECT_TRUE(logged("mnuStampa.Click"));
    // Items hidden and disabled at run time.
    form.mnuStampa.setEnabled(false);
    EXPECT_FALSE(file->actions().front()->isEnabled());
    form.mnuStampa.setVisible(false);
    EXPECT_FALSE(file->actions().front()->isVisible());
    // The shape drawn round the form lies under the windowed controls declared before it.
    QWidget* client = host.widget(form.riquadro)->parentWidget();
    const QObjectList stack = client->children();
    EXPECT_LT(stack.indexOf(host.widget(form.riquadro)), stack.indexOf(host.widget(form.nome)));
    EXPECT_LT(stack.indexOf(host.widget(form.etichetta)),
              stack.indexOf(host.widget(form.riquadro)));
    auto* toolbar = qobject_cast<QToolBar*>(host.widget(form.Toolbar1));
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->actions().size(), 2);
}

TEST_F(SampleOnQt, ClickTypingAMessageBoxAndAGrabOfTheWholeForm)
{
    QTest::mouseClick(host.widget(form.conferma), Qt::LeftButton);
    EXPECT_TRUE(logged("conferma.Click"));
    QTest::keyClicks(host.widget(form.nome), "Rossi");
    EXPECT_EQ(form.nome.text(), "Rossi");
    EXPECT_EQ(std::count(log.begin(), log.end(), "nome.Change"), 5);
    EXPECT_TRUE(logged("nome.KeyPress 82"));

    QString text;
    host.setDialogObserver([&](QDialog& d) {
        auto* box = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(box, nullptr);
        text = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == QStringLiteral("Sì"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    EXPECT_EQ(app.msgBox("Confermi la registrazione?",
                         forms::MsgStyle::YesNo | forms::MsgIcon::Question, "Attenzione"),
              forms::MsgResult::Yes);
    EXPECT_EQ(text, QStringLiteral("Confermi la registrazione?"));

    const QImage image = host.window(form)->grab().toImage();
    ASSERT_FALSE(image.isNull());
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            colours.insert(image.pixel(x, y));
    EXPECT_GT(colours.size(), 8) << "the grabbed window is blank";
}

TEST_F(SampleOnQt, TheDatePickerShowsDayMonthYearAndAPickRaisesItsEventsInOrder)
{
    form.data.setValue(forms::Date{2024, 3, 5});
    QWidget* box = host.widget(form.data);
    ASSERT_NE(box, nullptr);
    auto* line = box->findChild<QLineEdit*>();
    auto* drop = box->findChild<QToolButton*>();
    ASSERT_TRUE(line && drop);
    EXPECT_EQ(line->text(), QStringLiteral("05/03/2024"));
    // The calendar is made on the first drop-down, not with the box.
    EXPECT_EQ(box->findChild<QCalendarWidget*>(), nullptr);
    log.clear();

    // The calendar drops down on the button and the person clicks a day in it.
    QTest::mouseClick(drop, Qt::LeftButton);
    auto* calendar = box->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->selectedDate(), QDate(2024, 3, 5));
    emit calendar->clicked(QDate(2024, 3, 12));
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(form.data.value(), (forms::Date{2024, 3, 12}));
    EXPECT_EQ(line->text(), QStringLiteral("12/03/2024"));
    const formstest::Log expected{"data.DropDown", "data.Change", "data.CloseUp"};
    formstest::Log dateEvents;
    std::copy_if(log.begin(), log.end(), std::back_inserter(dateEvents), [](const std::string& e) {
        return e.rfind("data.", 0) == 0 && e != "data.GotFocus";
    });
    EXPECT_EQ(dateEvents, expected);
}

// A picker set beside a date box of its own is too narrow for a date: it shows its drop button
// across its width and no sliver of a digit, keeps its date, and still drops its calendar.
// Widened again it shows the whole date.
TEST_F(SampleOnQt, ANarrowDatePickerIsItsDropButtonAlone)
{
    form.data.setValue(forms::Date{2024, 3, 5});
    QWidget* box = host.widget(form.data);
    ASSERT_NE(box, nullptr);
    auto* line = box->findChild<QLineEdit*>();
    auto* drop = box->findChild<QToolButton*>();
    ASSERT_TRUE(line && drop);
    const forms::Rect wide = form.data.rect();
    forms::Rect narrow = wide;
    narrow.width = 300;
    form.data.setRect(narrow);
    QCoreApplication::processEvents();
    EXPECT_EQ(line->width(), 0);
    EXPECT_EQ(drop->width(), box->width());
    EXPECT_EQ(line->text(), QStringLiteral("05/03/2024"));
    QTest::mouseClick(drop, Qt::LeftButton);
    auto* calendar = box->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(calendar->isVisible());
    emit calendar->clicked(QDate(2024, 3, 12));
    EXPECT_EQ(form.data.value(), (forms::Date{2024, 3, 12}));

    form.data.setRect(wide);
    QCoreApplication::processEvents();
    EXPECT_GE(line->contentsRect().width(),
              line->fontMetrics().horizontalAdvance(QStringLiteral("12/03/2024")));
    EXPECT_LT(drop->width(), box->width() / 2);
}

// Typed over the shown date, clicked into or reached with Tab, with or without the slashes,
// corrected with Backspace, or picked in the calendar with the keys: the model holds the date
// meant. A text that is no date, left with the mouse, Tab or Enter, is refused naming it: the
// box keeps the date it had before the typing (also where a digit typed over the shown date
// made another whole date on the way, 31/03 on the way to 31/02), and the focus.
TEST_F(SampleOnQt, ADateTypedOverTheShownOneIsTheDateTypedAndNoOther)
{
    QWidget* box = host.widget(form.data);
    auto* line = box->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // Clicks move the focus in the active window only.
    host.window(form)->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.window(form)));
    std::vector<std::string> asked;
    host.setDialogObserver([&](QDialog& d) {
        auto* message = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(message, nullptr);
        asked.push_back(message->text().toStdString());
        message->accept();
    });
    enum class Enter { Click, Tab, CursorAtStart };
    enum class Leave { Click, Tab, Return };
    struct Case
    {
        const char* what;
        Enter enter;
        std::vector<QString> keys; // texts, and "\b" for Backspace
        Leave leave;
        forms::Date expected;
        std::string refusal; // the message, none when the date is taken
    };
    const forms::Date shown{2024, 3, 5};
    const std::string kept = ": resta il 05/03/2024.";
    const std::vector<Case> cases = {
        {"slashes", Enter::Click, {"25/03/2025"}, Leave::Click, {2025, 3, 25}, ""},
        {"no slashes", Enter::Click, {"25032025"}, Leave::Tab, {2025, 3, 25}, ""},
        {"day and month of one digit", Enter::Tab, {"1/4/2025"}, Leave::Return, {2025, 4, 1}, ""},
        {"backspace", Enter::Click, {"25/03/2024", "\b", "5"}, Leave::Click, {2025, 3, 25}, ""},
        {"over the digits", Enter::CursorAtStart, {"25/03/2025"}, Leave::Click, {2025, 3, 25}, ""},
        {"over the digits, no slashes",
         Enter::CursorAtStart,
         {"25032025"},
         Leave::Tab,
         {2025, 3, 25},
         ""},
        {"no such day",
         Enter::Click,
         {"31/02/2024"},
         Leave::Click,
         shown,
         "La data 31/02/2024 non è valida" + kept},
        {"no such day, no slashes",
         Enter::Tab,
         {"31022024"},
         Leave::Tab,
         shown,
         "La data 31/02/2024 non è valida" + kept},
        {"no such day over the digits",
         Enter::CursorAtStart,
         {"31022024"},
         Leave::Tab,
         shown,
         "La data 31/02/2024 non è valida" + kept},
        {"no such day, Enter",
         Enter::Click,
         {"30/02/2024"},
         Leave::Return,
         shown,
         "La data 30/02/2024 non è valida" + kept},
        {"no such month",
         Enter::Click,
         {"15/13/2024"},
         Leave::Click,
         shown,
         "La data 15/13/2024 non è valida" + kept},
        {"unfinished",
         Enter::Click,
         {"25/03/20"},
         Leave::Click,
         shown,
         "La data 25/03/20 non è valida" + kept},
        {"emptied", Enter::Click, {"\b"}, Leave::Click, shown, ""},
        {"letters, which the box does not take", Enter::Click, {"ab"}, Leave::Click, shown, ""},
    };
    for (const Case& c : cases) {
        // A message box closed leaves the window to be activated again by the window manager,
        // which the offscreen platform does not do.
        host.window(form)->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(host.window(form)));
        form.data.setValue(shown);
        QTest::mouseClick(host.widget(form.nome), Qt::LeftButton);
        switch (c.enter) {
        case Enter::Click:
            QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(line->width() / 2, line->height() / 2));
            break;
        case Enter::Tab:
            line->setFocus(Qt::TabFocusReason);
            break;
        case Enter::CursorAtStart:
            QTest::mouseClick(line, Qt::LeftButton);
            QTest::keyClick(line, Qt::Key_Home);
            break;
        }
        log.clear();
        asked.clear();
        for (const QString& k : c.keys) {
            if (k == QStringLiteral("\b"))
                QTest::keyClick(line, Qt::Key_Backspace);
            else
                QTest::keyClicks(line, k);
        }
        // The person leaves the box.
        switch (c.leave) {
        case Leave::Click:
            QTest::mouseClick(host.widget(form.nome), Qt::LeftButton);
            break;
        case Leave::Tab:
            QTest::keyClick(line, Qt::Key_Tab);
            break;
        case Leave::Return:
            QTest::keyClick(line, Qt::Key_Return);
            break;
        }
        EXPECT_EQ(form.data.value(), c.expected) << c.what;
        EXPECT_EQ(line->text().toStdString(), c.expected.text()) << c.what;
        EXPECT_EQ(asked, c.refusal.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{c.refusal})
            << c.what;
        if (!c.refusal.empty()) {
            EXPECT_EQ(host.window(form)->focusWidget(), line) << c.what;
            EXPECT_EQ(line->selectedText(), line->text()) << c.what;
        }
        if (c.expected == shown && c.enter != Enter::CursorAtStart) {
            EXPECT_FALSE(logged("data.Change")) << c.what;
        }
    }
    host.setDialogObserver({});

    // The calendar, driven by its keys: a week on from the shown day, then Enter.
    form.data.setValue(shown);
    QTest::mouseClick(box->findChild<QToolButton*>(), Qt::LeftButton);
    auto* calendar = box->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    QWidget* days = calendar->focusWidget();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Down);
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(form.data.value(), (forms::Date{2024, 3, 12}));
    EXPECT_EQ(line->text(), QStringLiteral("12/03/2024"));

    // F4 drops it down from the box; a move in it and Escape leave the date as it was.
    line->setFocus(Qt::TabFocusReason);
    QTest::keyClick(line, Qt::Key_F4);
    ASSERT_TRUE(calendar->isVisible());
    days = calendar->focusWidget();
    ASSERT_NE(days, nullptr);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
    EXPECT_EQ(form.data.value(), (forms::Date{2024, 3, 12}));
    EXPECT_EQ(line->text(), QStringLiteral("12/03/2024"));
}

TEST_F(SampleOnQt, ListsAndCombosTakeThePersonsChoice)
{
    auto* combo = qobject_cast<QComboBox*>(host.widget(form.Combo1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_FALSE(combo->isEditable());
    emit combo->activated(2);
    EXPECT_EQ(form.Combo1.listIndex(), 2);
    EXPECT_EQ(form.Combo1.text(), "10");
    EXPECT_TRUE(logged("Combo1.DropDown"));
    EXPECT_TRUE(logged("Combo1.Click"));

    // Typed into the editable combo: Change once.
    auto* editable = qobject_cast<QComboBox*>(host.widget(form.Combo2));
    ASSERT_TRUE(editable && editable->isEditable());
    log.clear();
    QTest::keyClicks(editable->lineEdit(), "7");
    EXPECT_EQ(form.Combo2.text(), "7");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Combo2.Change"), 1);

    // Items added by the program appear in the list.
    form.List1.addItem("NERI");
    auto* list = qobject_cast<QListWidget*>(host.widget(form.List1));
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(3)->text(), QStringLiteral("NERI"));
}

TEST_F(SampleOnQt, AComboBoxsDropDownListShowsTheBoxsFont)
{
    auto* combo = qobject_cast<QComboBox*>(host.widget(form.Combo1));
    ASSERT_NE(combo, nullptr);
    // No list is made for a box that has not dropped down.
    EXPECT_EQ(combo->findChild<QAbstractItemView*>(), nullptr);
    const struct
    {
        double size;
        bool bold;
    } fonts[] = {{14, false}, {9, true}}; // set before the list is made, then after
    for (const auto& f : fonts) {
        form.Combo1.setFontSize(f.size);
        form.Combo1.setFontBold(f.bold);
        combo->showPopup();
        ASSERT_NE(combo->view(), nullptr);
        EXPECT_DOUBLE_EQ(combo->view()->font().pointSizeF(), f.size);
        EXPECT_EQ(combo->view()->font().bold(), f.bold);
        EXPECT_EQ(combo->view()->font().family(), combo->font().family());
        combo->hidePopup();
    }
}

// A short list drops down as high as its entries, never as the screen: 2 to 4 entries each
// take one row more.
TEST_F(SampleOnQt, AComboBoxsDropDownListIsAsHighAsItsEntries)
{
    auto* combo = qobject_cast<QComboBox*>(host.widget(form.Combo1));
    ASSERT_NE(combo, nullptr);
    form.Combo1.clear();
    int before = 0;
    for (int n = 1; n <= 4; ++n) {
        form.Combo1.addItem("Voce " + std::to_string(n));
        if (n < 2)
            continue;
        combo->showPopup();
        ASSERT_NE(combo->view(), nullptr);
        const int high = combo->view()->window()->height();
        const int row = combo->view()->sizeHintForRow(0);
        EXPECT_GE(high, n * row) << n;
        EXPECT_LE(high, (n + 1) * row + 12) << n;
        if (before) {
            EXPECT_GT(high, before) << n;
        }
        before = high;
        combo->hidePopup();
    }
}

// A list of fixed places with blank places at its end (the payment modes of the code tables, 60
// places of which 22 are named) drops down with its named entries only, at most 16 rows high;
// the blank places stay in the list, each at its position.
TEST_F(SampleOnQt, AListWithBlankPlacesAtItsEndDropsDownWithItsEntriesOnly)
{
    auto* combo = qobject_cast<QComboBox*>(host.widget(form.Combo1));
    ASSERT_NE(combo, nullptr);
    form.Combo1.clear();
    for (int n = 1; n <= 60; ++n)
        form.Combo1.addItem(n <= 22 ? "Modo " + std::to_string(n) : std::string());
    form.Combo1.setListIndex(4);
    combo->showPopup();
    auto* view = qobject_cast<QListView*>(combo->view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(combo->count(), 60);
    for (int row = 0; row < 60; ++row)
        EXPECT_EQ(view->isRowHidden(row), row >= 22) << row;
    const int high = view->window()->height();
    const int rowHigh = view->sizeHintForRow(0);
    EXPECT_LE(high, 17 * rowHigh + 12);
    EXPECT_GE(high, 10 * rowHigh);
    combo->hidePopup();
    EXPECT_EQ(form.Combo1.listIndex(), 4);
}

// A family the system lacks is shown in the font Qt itself would have fallen back to; an
// installed one keeps its name, and the other attributes pass through. A family the system
// has nothing for is shown in the family the programs measure it by ("MS Sans Serif" and any
// unknown name as Arial), so that a caption sized to its measured width fits on the screen.
TEST(QtFonts, AFamilyTheSystemLacksIsShownInTheFontQtWouldHaveChosen)
{
    qthost::testing::application();
    const QStringList installed = QFontDatabase::families();
    ASSERT_FALSE(installed.isEmpty());
    const struct
    {
        std::string name;
        const char* shownAs;
    } fonts[] = {{"Arial", "Arial"},
                 {"Times New Roman", "Times New Roman"},
                 {"Courier New", "Courier New"},
                 {"MS Sans Serif", "Arial"},
                 {"Nessun Carattere Simile", "Arial"}};
    for (const auto& [name, shownAs] : fonts) {
        SCOPED_TRACE(name);
        forms::Font model;
        model.name = name;
        model.size = 10;
        model.bold = true;
        const QFont shown = qthost::qfont(model);
        EXPECT_EQ(QFontInfo(shown).family(), QFontInfo(QFont(QString::fromUtf8(shownAs))).family());
        forms::Font measured = model;
        measured.name = shownAs;
        const QString text = QStringLiteral(" Contatta il servizio di assistenza ");
        // No wider on the screen than measured.
        EXPECT_LE(QFontMetricsF(shown).horizontalAdvance(text) * 72 /
                      QGuiApplication::primaryScreen()->logicalDotsPerInch(),
                  forms::textWidthPoints(measured, qthost::utf8(text)) + 1);
        EXPECT_TRUE(installed.contains(shown.family())) << shown.family().toStdString();
        EXPECT_DOUBLE_EQ(shown.pointSizeF(), 10);
        EXPECT_TRUE(shown.bold());
    }
    const QString present = QFontInfo(QFont()).family();
    forms::Font model;
    model.name = qthost::utf8(present);
    EXPECT_EQ(qthost::qfont(model).family(), present);
}

TEST_F(SampleOnQt, ListWidgetsFollowItemsAddedInsertedRemovedAndCleared)
{
    // Each step, the widgets show the model's items in its order: additions at the end go on
    // the widget as they come, any other change fills it again.
    auto* combo = qobject_cast<QComboBox*>(host.widget(form.Combo1));
    auto* list = qobject_cast<QListWidget*>(host.widget(form.List1));
    ASSERT_TRUE(combo && list);
    auto expectSame = [&](const char* step) {
        SCOPED_TRACE(step);
        ASSERT_EQ(combo->count(), form.Combo1.listCount());
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_EQ(combo->itemText(i).toStdString(), form.Combo1.list(i));
        ASSERT_EQ(list->count(), form.List1.listCount());
        for (int i = 0; i < list->count(); ++i)
            EXPECT_EQ(list->item(i)->text().toStdString(), form.List1.list(i));
    };
    for (forms::ListControl* c : {static_cast<forms::ListControl*>(&form.Combo1),
                                  static_cast<forms::ListControl*>(&form.List1)}) {
        c->addItem("ULTIMO");
        c->addItem("PRIMO", 0);
    }
    expectSame("added at the end and at the start");
    form.Combo1.removeItem(1);
    form.List1.removeItem(form.List1.listCount() - 1);
    expectSame("removed");
    form.Combo1.setList(0, "CAMBIATO");
    form.List1.setList(0, "CAMBIATO");
    expectSame("an item's text changed");
    form.Combo1.clear();
    form.List1.clear();
    expectSame("cleared");
    form.Combo1.addItem("DI NUOVO");
    form.List1.addItem("DI NUOVO");
    expectSame("filled again");
}

TEST_F(SampleOnQt, TheRichTextBoxEditsThroughTheModelsRuns)
{
    forms::RichText doc("Spett.le ");
    forms::CharFormat bold;
    bold.bold = true;
    bold.color = forms::rgb(200, 0, 0);
    doc.replace(doc.length(), 0, "Ditta", bold);
    form.note.setDocument(doc);
    auto* edit = qobject_cast<QTextEdit*>(host.widget(form.note));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Spett.le Ditta"));
    QTextCursor at(edit->document());
    at.setPosition(11);
    EXPECT_GE(at.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(at.charFormat().foreground().color(), QColor(200, 0, 0));

    // Typed at the end: the model's text follows and keeps the formats.
    log.clear();
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    edit->setTextCursor(end);
    QTest::keyClicks(edit, "!");
    EXPECT_EQ(form.note.text(), "Spett.le Ditta!");
    EXPECT_TRUE(form.note.document().formatAt(10).bold);
    EXPECT_FALSE(form.note.document().formatAt(2).bold);
    EXPECT_TRUE(logged("note.Change"));
}

TEST(RichTextDocument, RunsSurviveTheTripThroughATextDocument)
{
    qthost::testing::application();
    forms::CharFormat plain;
    forms::CharFormat bold = plain;
    bold.bold = true;
    forms::CharFormat title = plain;
    title.fontName = "Times New Roman";
    title.size = 16;
    title.italic = true;
    title.underline = true;
    title.color = forms::rgb(0, 0, 160);
    const std::vector<std::vector<forms::TextRun>> cases = {
        {{"Gentile cliente", plain}},
        {{"Titolo", title}, {"\n", title}, {"testo ", plain}, {"grassetto", bold}},
        {{"riga uno\nriga due\n\nriga quattro", plain}},
        {{"àèìòù €", bold}},
    };
    for (const auto& runs : cases) {
        forms::RichText text;
        for (const auto& r : runs)
            text.replace(text.length(), 0, r.text, r.format);
        text.normalize();
        QTextDocument doc;
        qthost::writeDocument(doc, text);
        const forms::RichText back = qthost::readDocument(doc);
        EXPECT_EQ(back.text(), text.text());
        EXPECT_EQ(back, text) << text.toRtf();
    }
}

TEST_F(SampleOnQt, TheHourglassTimersClipboardAndDesktop)
{
    app.setMousePointer(forms::MousePointer::Hourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    app.setMousePointer(forms::MousePointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    form.Timer1.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(logged("Timer1.Timer"), 3000);
    form.Timer1.setEnabled(false);

    host.setClipboardText("IT60X0542811101000000123456");
    EXPECT_EQ(host.clipboardText(), "IT60X0542811101000000123456");

    // Only web addresses and existing files go to the desktop.
    for (const char* refused : {"", "javascript:alert(1)", "ftp://example.com/x", "http://",
                                "/nessuna/cartella/nessun_file.pdf", "file:///nessun/file.pdf"})
        EXPECT_FALSE(host.openWithDesktop(refused)) << refused;
}

// A file or folder dialog given no folder starts in the person's home folder, whatever the
// current folder of the program; given one, it starts there.
TEST_F(SampleOnQt, AFileDialogWithoutAFolderStartsInTheHomeFolder)
{
    const QString elsewhere = temp.filePath(QStringLiteral("altrove"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    forms::CommonDialog& cd = form.CommonDialog1;
    QStringList started;
    host.setDialogObserver([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        started << QDir::cleanPath(fd->directory().absolutePath());
        d.reject();
    });
    cd.fileName = "*.pdf";
    cd.initDir.clear();
    cd.showOpen();
    cd.showSave();
    cd.showFolder();
    cd.initDir = temp.path().toStdString();
    cd.showOpen();
    cd.showFolder();
    QDir::setCurrent(before);
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString given = QDir::cleanPath(temp.path());
    EXPECT_EQ(started, (QStringList{home, home, home, given, given}));
}

TEST_F(SampleOnQt, CommonDialogsAndTheInputBoxAnswerThroughQtsDialogs)
{
    const QString folder = temp.filePath(QStringLiteral("documenti"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("nota.txt"));
    QFile(file).open(QIODevice::WriteOnly);

    // Open file: the filter pairs become Qt's filters, the chosen one preselected.
    forms::CommonDialog& cd = form.CommonDialog1;
    cd.filter = "Testo (*.txt)|*.txt|Tutti i file (*.*)|*.*";
    cd.filterIndex = 2;
    cd.initDir = folder.toStdString();
    QStringList filters;
    QString preselected;
    host.setDialogObserver([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        filters = fd->nameFilters();
        preselected = fd->selectedNameFilter();
        fd->selectFile(file);
        static_cast<QDialog*>(fd)->accept(); // what its OK button does
    });
    ASSERT_TRUE(cd.showOpen());
    EXPECT_EQ(filters,
              (QStringList{QStringLiteral("Testo (*.txt)"), QStringLiteral("Tutti i file (*)")}));
    EXPECT_EQ(preselected, QStringLiteral("Tutti i file (*)"));
    EXPECT_EQ(QFileInfo(QString::fromStdString(cd.fileName)), QFileInfo(file));
    EXPECT_EQ(cd.filterIndex, 2);

    // Cancelled: false, and the properties stay.
    host.setDialogObserver([](QDialog& d) { d.reject(); });
    const std::string before = cd.fileName;
    EXPECT_FALSE(cd.showSave());
    EXPECT_EQ(cd.fileName, before);

    host.setDialogObserver([](QDialog& d) {
        auto* cdlg = qobject_cast<QColorDialog*>(&d);
        ASSERT_NE(cdlg, nullptr);
        cdlg->setCurrentColor(QColor(10, 20, 30));
        cdlg->accept();
    });
    ASSERT_TRUE(cd.showColor());
    EXPECT_EQ(cd.color, forms::rgb(10, 20, 30));

    host.setDialogObserver([&](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        ASSERT_NE(fd, nullptr);
        EXPECT_EQ(fd->fileMode(), QFileDialog::Directory);
        fd->setDirectory(folder);
        fd->selectFile(folder);
        static_cast<QDialog*>(fd)->accept(); // what its OK button does
    });
    ASSERT_TRUE(cd.showFolder());
    EXPECT_EQ(QFileInfo(QString::fromStdString(cd.fileName)), QFileInfo(folder));

    QString prompt;
    host.setDialogObserver([&](QDialog& d) {
        auto* in = qobject_cast<QInputDialog*>(&d);
        ASSERT_NE(in, nullptr);
        prompt = in->labelText();
        EXPECT_EQ(in->textValue(), QStringLiteral("1"));
        in->setTextValue(QStringLiteral("12"));
        in->accept();
    });
    EXPECT_EQ(app.inputBox("Numero di copie", "Stampa", "1"), "12");
    EXPECT_EQ(prompt, QStringLiteral("Numero di copie"));
    host.setDialogObserver([](QDialog& d) { d.reject(); });
    EXPECT_EQ(app.inputBox("Numero di copie", "Stampa", "1"), "");
}

TEST_F(SampleOnQt, DoEventsRunsWindowEventsAndPostedTasks)
{
    bool posted = false;
    bool queued = false;
    app.post([&] { posted = true; });
    QTimer::singleShot(0, [&] { queued = true; });
    app.doEvents();
    EXPECT_TRUE(posted);
    EXPECT_TRUE(queued);
}

} // namespace

TEST_F(SampleOnQt, UndoOfTheLastEditReachesTheWidgets)
{
    auto* line = qobject_cast<QLineEdit*>(host.widget(form.nome));
    ASSERT_NE(line, nullptr);
    form.nome.setText("Rossi");
    EXPECT_FALSE(form.nome.canUndo());
    line->setFocus();
    line->setCursorPosition(5);
    QTest::keyClicks(line, "!");
    ASSERT_EQ(form.nome.text(), "Rossi!");
    ASSERT_TRUE(form.nome.canUndo());
    form.nome.undo();
    EXPECT_EQ(line->text(), QStringLiteral("Rossi"));
    EXPECT_EQ(form.nome.text(), "Rossi");

    auto* edit = qobject_cast<QTextEdit*>(host.widget(form.note));
    ASSERT_NE(edit, nullptr);
    form.note.setText("Nota");
    EXPECT_FALSE(form.note.canUndo());
    QTextCursor end(edit->document());
    end.movePosition(QTextCursor::End);
    edit->setTextCursor(end);
    QTest::keyClicks(edit, "x");
    ASSERT_EQ(form.note.text(), "Notax");
    ASSERT_TRUE(form.note.canUndo());
    form.note.undo();
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Nota"));
}

namespace {

// A form whose first box, on getting the focus, reads a box declared after it: the later box
// is destroyed first when the form goes.
class FocusReadsALaterBox : public forms::Form
{
public:
    explicit FocusReadsALaterBox(forms::Application& app) : Form(app, "fuoco", {0, 0, 4000, 2000})
    {
        first.GotFocus = [this] { seen = later.text(); };
    }
    forms::TextBox first{*this, "first", {120, 120, 1500, 315}};
    forms::TextBox later{*this, "later", {120, 600, 1500, 315}};
    std::string seen;
};

} // namespace

TEST(QtFormLife, DestroyingAFormWhileALaterBoxHasTheFocusRaisesNoEvent)
{
    QTemporaryDir temp;
    qthost::QtHostOptions o;
    o.registryFolder = temp.filePath(QStringLiteral("ambrelo"));
    qthost::QtHost host((qthost::testing::application(), o));
    forms::Application app(host);
    auto f = std::make_unique<FocusReadsALaterBox>(app);
    app.start();
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(host.window(*f)));
    f->later.setFocus();
    QGuiApplication::processEvents();
    int gotFocus = 0;
    f->first.GotFocus = [&gotFocus] { ++gotFocus; };
    f.reset(); // under the sanitizers a handler run on the destroyed box fails here
    QGuiApplication::processEvents();
    EXPECT_EQ(gotFocus, 0);
}

namespace {

// The texts of the visible labels, buttons and tool buttons of a dialog.
QStringList shownTexts(QWidget& dialog)
{
    QStringList texts;
    for (QLabel* l : dialog.findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            texts << l->text();
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            texts << b->text();
    return texts;
}

} // namespace

TEST_F(SampleOnQt, QtsOwnDialogsAndTheCalendarSpeakItalian)
{
    forms::CommonDialog& cd = form.CommonDialog1;
    QStringList texts;
    host.setDialogObserver([&](QDialog& d) {
        texts = shownTexts(d);
        d.reject();
    });
    const struct
    {
        std::function<bool()> open;
        QStringList italian;
    } dialogs[] = {
        {[&] { return cd.showOpen(); }, {"Cerca in:", "&Apri", "Annulla"}},
        {[&] { return cd.showColor(); }, {"Colori di &base", "Annulla"}},
        {[&] { return cd.showFont(); }, {"&Carattere", "Dimen&sione"}},
        {[&] { return cd.showPrinter(); }, {"Stam&pa", "Annulla"}},
    };
    for (const auto& d : dialogs) {
        texts.clear();
        EXPECT_FALSE(d.open());
        for (const QString& t : d.italian)
            EXPECT_TRUE(texts.contains(t))
                << t.toStdString() << " in " << texts.join(QStringLiteral(" | ")).toStdString();
    }

    // The file list of the dialog dates its files in Italian too.
    const QString folder = temp.filePath(QStringLiteral("lista"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(QDir(folder).filePath(QStringLiteral("nota.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QDateTime modified(QDate(2024, 12, 5), QTime(10, 30));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("sotto")));
    cd.initDir = folder.toStdString();
    QString shownDate;
    QString folderKind;
    host.setDialogObserver([&](QDialog& d) {
        auto* list = d.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        const auto row = [list](const QString& name) {
            const QAbstractItemModel* m = list->model();
            for (int r = 0; r < m->rowCount(list->rootIndex()); ++r)
                if (m->index(r, 0, list->rootIndex()).data() == name)
                    return r;
            return -1;
        };
        const QString nota = QStringLiteral("nota.txt");
        const QString sotto = QStringLiteral("sotto");
        if (QTest::qWaitFor([&] { return row(nota) >= 0 && row(sotto) >= 0; }, 5000)) {
            shownDate = list->model()->index(row(nota), 3, list->rootIndex()).data().toString();
            folderKind = list->model()->index(row(sotto), 2, list->rootIndex()).data().toString();
        }
        d.reject();
    });
    cd.showOpen();
    EXPECT_EQ(shownDate.toStdString(), QLocale(QLocale::Italian, QLocale::Italy)
                                           .toString(modified, QLocale::ShortFormat)
                                           .toStdString());
    EXPECT_EQ(folderKind.toStdString(), "Cartella");

    // The calendar names months and days in Italian; the box keeps the suite's own format.
    form.data.setValue(forms::Date{2024, 12, 5});
    QWidget* box = host.widget(form.data);
    ASSERT_NE(box, nullptr);
    auto* line = box->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("05/12/2024"));
    QTest::mouseClick(box->findChild<QToolButton*>(), Qt::LeftButton);
    auto* calendar = box->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_TRUE(calendar->isVisible());
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->text(), QStringLiteral("dicembre"));
    auto* days = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QStringList heading;
    for (int c = 0; c < days->model()->columnCount(); ++c)
        heading << days->model()->data(days->model()->index(0, c)).toString();
    EXPECT_TRUE(heading.contains(QStringLiteral("lun"))) << heading.join(' ').toStdString();
    EXPECT_TRUE(heading.contains(QStringLiteral("dom"))) << heading.join(' ').toStdString();
    QTest::keyClick(calendar->focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(calendar->isVisible());
}

namespace {

// Puts `folder` alone on the PATH while it lives: the desktop's opener is the one the test
// writes there, or none.
class PathOnly
{
public:
    explicit PathOnly(const QString& folder) : saved(qgetenv("PATH"))
    {
        qputenv("PATH", folder.toLocal8Bit());
    }
    ~PathOnly() { qputenv("PATH", saved); }
    PathOnly(const PathOnly&) = delete;
    PathOnly& operator=(const PathOnly&) = delete;

private:
    QByteArray saved;
};

void writeOpener(const QString& folder, const QByteArray& script)
{
    QFile f(QDir(folder).filePath(QStringLiteral("xdg-open")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n" + script);
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
}

} // namespace

TEST_F(SampleOnQt, AnAddressTheDesktopCannotOpenComesBackWithItsCause)
{
    const QString folder = temp.filePath(QStringLiteral("opener"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const PathOnly path(folder);
    std::string cause;

    // The opener's own words when it has no application for the address.
    writeOpener(folder, "echo \"xdg-open: no method available for opening '$1'\" >&2\nexit 3\n");
    EXPECT_FALSE(host.openWithDesktop(" https://www.example.com/aiuto ", &cause));
    EXPECT_EQ(cause, "xdg-open: no method available for opening 'https://www.example.com/aiuto'");
    cause.clear();
    EXPECT_FALSE(host.openWithDesktop("mailto:assistenza@example.com", &cause));
    EXPECT_EQ(cause, "xdg-open: no method available for opening 'mailto:assistenza@example.com'");

    // A silent refusal gets a cause of the host's; an opener that succeeds opens.
    writeOpener(folder, "exit 4\n");
    EXPECT_FALSE(host.openWithDesktop("https://www.example.com", &cause));
    EXPECT_EQ(cause, "nessun browser Internet disponibile");
    writeOpener(folder, "test \"$1\" = 'https://www.example.com' || exit 1\n");
    EXPECT_TRUE(host.openWithDesktop("https://www.example.com", &cause));

    // Addresses that never reach the desktop say why.
    const struct
    {
        const char* address;
        const char* cause;
    } refused[] = {
        {"", "nessun indirizzo"},
        {"javascript:alert(1)", "tipo di indirizzo non ammesso"},
        {"http://", "indirizzo Internet non valido"},
        {"mailto:nessuno", "indirizzo di posta elettronica non valido"},
        {"/nessuna/cartella/x.pdf", "il file /nessuna/cartella/x.pdf non esiste"},
    };
    for (const auto& r : refused) {
        cause.clear();
        EXPECT_FALSE(host.openWithDesktop(r.address, &cause)) << r.address;
        EXPECT_EQ(cause, r.cause) << r.address;
    }
}
