/*
 * Shows the system dialogs of a form through its host. Each show method first tells the
 * application that it is waiting for the person, then passes the object's current fields as the
 * starting values. An answer is written back to those same fields, so the next dialog starts from
 * it; an empty answer returns false and leaves them all as they were.
 */
#include "platform/forms/dialogs.h"

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/host.h"
#include "platform/forms/printer.h"

namespace forms {

CommonDialog::CommonDialog(Form& form, std::string name) : Control(form, std::move(name)) {}

std::string CommonDialog::fileTitle() const
{
    // Either separator counts, so "C:\dati/a.txt" gives "a.txt"; a path that ends in a separator
    // gives an empty title.
    size_t cut = fileName.find_last_of("/\\");
    return cut == std::string::npos ? fileName : fileName.substr(cut + 1);
}

namespace {

FileDialogRequest requestOf(const CommonDialog& d, FileDialogRequest::Kind kind)
{
    FileDialogRequest r;
    r.kind = kind;
    r.title = d.dialogTitle;
    r.filter = d.filter;
    r.filterIndex = d.filterIndex;
    r.initialDir = d.initDir;
    r.fileName = d.fileName;
    r.defaultExt = d.defaultExt;
    r.overwritePrompt = d.overwritePrompt;
    r.fileMustExist = d.fileMustExist;
    return r;
}

} // namespace

bool CommonDialog::showOpen()
{
    app().awaitingPerson();
    auto r = form().host().fileDialog(requestOf(*this, FileDialogRequest::Kind::Open));
    if (!r)
        return false;
    fileName = r->fileName;
    filterIndex = r->filterIndex;
    return true;
}

bool CommonDialog::showSave()
{
    app().awaitingPerson();
    auto r = form().host().fileDialog(requestOf(*this, FileDialogRequest::Kind::Save));
    if (!r)
        return false;
    fileName = r->fileName;
    filterIndex = r->filterIndex;
    return true;
}

bool CommonDialog::showColor()
{
    app().awaitingPerson();
    auto r = form().host().colorDialog(color);
    if (!r)
        return false;
    color = *r;
    return true;
}

bool CommonDialog::showFont()
{
    app().awaitingPerson();
    auto r = form().host().fontDialog({font, color}, app().printer().fonts());
    if (!r)
        return false;
    // The colour is the same field that showColor uses, so a choice in either dialog carries over
    // to the other.
    font = r->font;
    color = r->color;
    return true;
}

bool CommonDialog::showPrinter()
{
    // Starting from the printer's own setup keeps its other settings; only orientation and copies
    // are replaced by this object's.
    PrinterSetup current = app().printer().setup();
    current.orientation = orientation;
    current.copies = copies;
    app().awaitingPerson();
    auto r = form().host().printerDialog(current);
    if (!r)
        return false;
    orientation = r->orientation;
    copies = r->copies;
    app().printer().setSetup(*r);
    return true;
}

bool CommonDialog::showFolder()
{
    app().awaitingPerson();
    auto r = form().host().folderDialog(dialogTitle, initDir);
    if (!r)
        return false;
    // The folder takes the place of any file name chosen before.
    fileName = *r;
    return true;
}

} // namespace forms
