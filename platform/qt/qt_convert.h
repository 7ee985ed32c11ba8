/*
 * Inline conversions carry text as UTF-8, colours by component and dates by year, month and day;
 * an invalid date becomes the other side's empty one.
 */
#pragma once
// Conversions between the form model's values and Qt's.

#include "platform/forms/types.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QString>

#include <string>

namespace qthost {

inline QString qstr(const std::string& utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

inline std::string utf8(const QString& s)
{
    return s.toStdString();
}

// The model's colours are 0x00BBGGRR.
inline QColor qcolor(forms::Color c)
{
    return QColor(forms::redOf(c), forms::greenOf(c), forms::blueOf(c));
}

inline forms::Color modelColor(const QColor& c)
{
    return forms::rgb(c.red(), c.green(), c.blue());
}

inline QDate qdate(const forms::Date& d)
{
    return d.valid() ? QDate(d.year, d.month, d.day) : QDate();
}

inline forms::Date modelDate(const QDate& d)
{
    return d.isValid() ? forms::Date{d.year(), d.month(), d.day()} : forms::Date{};
}

// The round trip may change the name: qfont() can put in an installed substitute, which
// modelFont() then returns. A size of zero or less becomes 8.25.
QFont qfont(const forms::Font& font);
forms::Font modelFont(const QFont& font);

} // namespace qthost
