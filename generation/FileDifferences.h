#pragma once

#include <QByteArray>
#include <QStringList>

#include <map>

// What tells a generated file there now from the one a run would write, in
// words a person can act on: the options it was made with, if they differ
// ("made with base width 400dp, 2 decimals, sp scaled; now base width
// 360dp, 2 decimals, sp scaled"), then the entries that differ ("margin:
// has 26.66dp, want 26.67dp"), at most `most` of them and how many more.
QStringList differencesBetween(const QByteArray &now, const QByteArray &wanted, int most);

// name -> value of the entries of a generated file, read as XML; none
// where it does not parse.
std::map<QString, QString> entryValuesOf(const QByteArray &bytes);
