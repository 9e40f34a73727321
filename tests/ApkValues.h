#pragma once

// The judge of a generation over built APKs: every device of a grid gets,
// by Android's own resource selection, from the APK after it the value it
// got from the APK before, scaled.

#include "generation/Qualifiers.h"
#include "tests/AndroidJudge.h"
#include "tests/TestFiles.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// An APK as Android's own resource selection reads it.
using Table = std::shared_ptr<const ApkJudge>;

inline Table tableOfApk(const QString &apk) { return std::make_shared<const ApkJudge>(apk); }

// The APK that aapt2 links of the res folders given, the first overlaid on
// the others (as the build gives it the highest priority), not deduped.
inline Table compiled(const QStringList &res, Linking linking = Linking::withoutDeduping)
{
    TestFolder folder;
    QStringList lowestFirst = res;
    std::reverse(lowestFirst.begin(), lowestFirst.end());
    return tableOfApk(linkedApk(lowestFirst, linking, folder.path(QString())));
}

inline Qualifiers qualifiersOfConfiguration(const QString &configuration)
{
    return Qualifiers::ofFolder(configuration.isEmpty() ? QStringLiteral("values") : QStringLiteral("values-") + configuration);
}

// Each variant gives every device the value it gave before, scaled from the
// width its folder was written for (its smallest width, or baseWidth) to the
// widest width of the list (or of that folder) the device reaches. A px
// value, a reference, and one written for a window size stays.
inline void expectEveryDeviceScaled(const std::map<QString, Table> &before, const std::map<QString, Table> &after, const QList<int> &widths,
                                    int baseWidth = 360)
{
    if (!androidJudgeBuilt())
        GTEST_SKIP() << "Android's resource selection (libandroidfw) is not there for this build";
    for (const auto &[variant, table] : before) {
        ASSERT_EQ(after.count(variant), 1u) << variant.toStdString();
        const ApkJudge &is = *after.at(variant);
        qsizetype wrong = 0;
        for (const Device &device : androidDevices(widths)) {
            for (const QString &name : table->dimensionNames()) {
                const std::optional<DeviceValue> was = table->valueFor(name, device.configuration);
                const std::optional<DeviceValue> gets = is.valueFor(name, device.configuration);
                ASSERT_EQ(was.has_value(), gets.has_value()) << variant.toStdString() << " " << name.toStdString();
                if (!was)
                    continue;
                const Qualifiers folder = qualifiersOfConfiguration(was->configuration);
                const bool adapted = folder.has(QualifierKind::availableWidth) || folder.has(QualifierKind::availableHeight) ||
                                     folder.has(QualifierKind::screenSize);
                const int writtenFor = folder.has(QualifierKind::smallestWidth) ? folder.number(QualifierKind::smallestWidth) : baseWidth;
                int reached = folder.number(QualifierKind::smallestWidth);
                for (const int width : widths)
                    reached = width <= device.smallestWidth ? std::max(reached, width) : reached;
                const bool stays = !was->reference.isEmpty() || (was->unit != u"dp" && was->unit != u"sp") || adapted || reached == 0;
                const double expected = stays ? was->number : was->number * reached / writtenFor;
                const bool right = gets->reference == was->reference && gets->unit == was->unit &&
                                   std::abs(gets->number - expected) <= resolutionOf(expected);
                if (!right && ++wrong <= 20)
                    ADD_FAILURE() << variant.toStdString() << " " << device.configuration.toStdString() << " " << name.toStdString() << ": was "
                                  << was->text().toStdString() << " from '" << was->configuration.toStdString() << "', is " << gets->text().toStdString()
                                  << " from '" << gets->configuration.toStdString() << "'";
            }
        }
        EXPECT_EQ(wrong, 0) << variant.toStdString();
    }
}
