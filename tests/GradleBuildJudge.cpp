// The judge of a real Android build (scripts/test-gradle): the APKs Gradle
// built of each variant with dimenscale.gradle give every device of the grid
// the value the APKs built without it gave, scaled; and those built of the
// files that generate writes into the source sets agree with them. The
// folders of the APKs and the widths come from the script.
#include "tests/ApkValues.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace {

QString setting(const char *name) { return QProcessEnvironment::systemEnvironment().value(QString::fromLatin1(name)); }

std::map<QString, Table> apksIn(const QString &folder, const QStringList &names)
{
    std::map<QString, Table> tables;
    for (const QString &name : names)
        tables[name] = tableOfApk(QDir(folder).filePath(name));
    return tables;
}

QList<int> widths()
{
    QList<int> widths;
    for (const QString &width : setting("JUDGE_WIDTHS").split(u','))
        widths << width.toInt();
    return widths;
}

TEST(GradleBuild, EveryDeviceOfEveryVariantGetsItsValueScaled)
{
    const QString before = setting("JUDGE_BEFORE");
    if (before.isEmpty())
        GTEST_SKIP() << "run by scripts/test-gradle";
    const QStringList apks = QDir(before).entryList({QStringLiteral("*.apk")});
    ASSERT_FALSE(apks.isEmpty());
    expectEveryDeviceScaled(apksIn(before, apks), apksIn(setting("JUDGE_AFTER"), apks), widths());
}

// The compiled resources of a variant as the build of today links them: the
// library's (its AAR's, which the app's module consumes in its release
// variant), and the app's variant merged over them. The Android plugin 2.2.2
// with aapt2 here puts no library resource in the app's APK, so the
// library's values below the app's are judged where they are.
std::vector<QStringList> compiledLayersOf(const QString &project, const QString &flavour, const QString &type)
{
    std::vector<QStringList> layers;
    for (const QString &folder : {project + QStringLiteral("/lib/build/intermediates/bundles/release/res"),
                                  project + QStringLiteral("/app/build/intermediates/res/merged/%1/%2").arg(flavour, type)}) {
        QStringList flats;
        for (const QString &name : QDir(folder).entryList({QStringLiteral("*.flat")}, QDir::Files))
            flats << QDir(folder).filePath(name);
        EXPECT_FALSE(flats.isEmpty()) << folder.toStdString() << " holds no compiled resource";
        layers.push_back(flats);
    }
    return layers;
}

TEST(GradleBuild, TheLibrarysValuesBelowTheAppsAreScaledToo)
{
    const QString before = setting("JUDGE_PROJECT_BEFORE");
    if (before.isEmpty())
        GTEST_SKIP() << "run by scripts/test-gradle";
    std::map<QString, Table> was;
    std::map<QString, Table> is;
    QTemporaryDir apks;
    for (const QString &flavour : {QStringLiteral("free"), QStringLiteral("paid")}) {
        for (const QString &type : {QStringLiteral("debug"), QStringLiteral("release")}) {
            const QString variant = flavour + u'-' + type;
            for (const auto &[project, tables] : {std::pair{before, &was}, std::pair{setting("JUDGE_PROJECT_AFTER"), &is}}) {
                const QString folder = apks.filePath(variant + (tables == &was ? QStringLiteral("-before") : QStringLiteral("-after")));
                QDir().mkpath(folder);
                (*tables)[variant] = tableOfApk(linkedApkOfCompiled(compiledLayersOf(project, flavour, type), Linking::withoutDeduping, folder));
            }
            // The library's own name reaches the APK linked so, unlike the plugin's.
            EXPECT_TRUE(was.at(variant)->dimensionNames().contains(QStringLiteral("inset"))) << variant.toStdString();
        }
    }
    expectEveryDeviceScaled(was, is, widths());
}

TEST(GradleBuild, TheFilesGeneratedIntoTheSourceSetsAgree)
{
    const QString inPlace = setting("JUDGE_IN_PLACE");
    if (inPlace.isEmpty())
        GTEST_SKIP() << "run by scripts/test-gradle";
    const QStringList apks = setting("JUDGE_AGREEING").split(u',');
    const std::map<QString, Table> generated = apksIn(inPlace, apks);
    const std::map<QString, Table> built = apksIn(setting("JUDGE_AFTER"), apks);
    for (const auto &[apk, table] : built) {
        for (const Device &device : androidDevices(widths())) {
            for (const QString &name : table->dimensionNames()) {
                const std::optional<DeviceValue> byGradle = table->valueFor(name, device.configuration);
                const std::optional<DeviceValue> inSourceSets = generated.at(apk)->valueFor(name, device.configuration);
                ASSERT_EQ(byGradle.has_value(), inSourceSets.has_value()) << apk.toStdString() << " " << name.toStdString();
                if (!byGradle)
                    continue;
                EXPECT_EQ(byGradle->text(), inSourceSets->text())
                    << apk.toStdString() << " " << device.configuration.toStdString() << " " << name.toStdString();
            }
        }
    }
}

} // namespace
