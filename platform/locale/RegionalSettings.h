#pragma once
#include <QLocale>

namespace tarok::regional {

// The regional settings a program formats with. A machine that names a locale (LANG, LC_ALL)
// keeps it; one that names none (the C or POSIX locale) has made no choice, and gets the
// settings of an installation in Brazil, where the programs are read.
QLocale RegionalLocale(const QLocale& system);
// The same for this process: the machine's locale, or the one the program set as its
// default (QLocale::setDefault).
QLocale RegionalLocale();

} // namespace tarok::regional
