#include "generate-window/WidthGroups.h"

#include <QCoreApplication>

const std::vector<WidthGroup> &widthGroups()
{
    static const std::vector<WidthGroup> groups{
        {QT_TRANSLATE_NOOP("WidthGroups", "Phones"), {320, 360, 384, 392, 400, 411, 432}},
        {QT_TRANSLATE_NOOP("WidthGroups", "Large phones"), {480, 533}},
        {QT_TRANSLATE_NOOP("WidthGroups", "Foldables and small tablets"), {600}},
        {QT_TRANSLATE_NOOP("WidthGroups", "Tablets"), {640, 720, 768, 800, 840}},
        {QT_TRANSLATE_NOOP("WidthGroups", "Large tablets and desktop windows"), {960, 1024, 1280}},
    };
    return groups;
}
