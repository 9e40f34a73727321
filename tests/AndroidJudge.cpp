/*
 * Links Android resource folders into APKs with aapt2, run as a separate program, and asks
 * libandroidfw which value a device takes from them. Both link functions share one base command,
 * append their inputs lowest priority first and return the APK's path. An ApkJudge built on that
 * path indexes the dimensions once, and its lookups then go by that index. The device grid
 * supplies configuration strings in the form those lookups parse. Errors are recorded as test
 * failures and answered with empty results, so the calls belong inside a running test. Without
 * DIMENSCALE_ANDROID_JUDGE the judge gives empty answers, which is why tests ask first whether it
 * is built.
 */
#include "tests/AndroidJudge.h"

#include "tests/CliProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstring>
#include <map>
#include <set>

#ifdef DIMENSCALE_ANDROID_JUDGE
#include <androidfw/ApkAssets.h>
#include <androidfw/AssetManager2.h>
#include <androidfw/ConfigDescription.h>
#include <androidfw/ResourceTypes.h>
#endif

namespace {

// Passed with -I, so that references to android: resources resolve at link time.
const QByteArray framework = "/usr/share/android-framework-res/framework-res.apk";
const char *const package = "com.example.app";

} // namespace

// The number always has two decimals before the trailing zeros go, so a point protects the zeros
// of a whole number: 100 becomes "100.00", then "100", and 10.5 becomes "10.50", then "10.5".
QString DeviceValue::text() const
{
    return reference.isEmpty() ? QString::number(number, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))) + unit : reference;
}

// Decided by the same macro that chooses between the two implementations of ApkJudge below, so the
// two cannot disagree.
bool androidJudgeBuilt()
{
#ifdef DIMENSCALE_ANDROID_JUDGE
    return true;
#else
    return false;
#endif
}

namespace {

// aapt2 link's command into folder, a manifest of its own there, without the inputs.
QList<QByteArray> linkCommand(Linking linking, const QString &folder, const QString &apk)
{
    const QString manifest = QDir(folder).filePath(QStringLiteral("AndroidManifest.xml"));
    QFile file(manifest);
    if (!file.open(QIODevice::WriteOnly))
        ADD_FAILURE() << "cannot write " << manifest.toStdString();
    file.write(QByteArray("<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" package=\"") + package + "\"/>\n");
    // Closed before the command is used, since aapt2 reads the manifest as another process and
    // must find it flushed.
    file.close();
    // With --auto-add-overlay a later layer may define resources that the base lacks; without it
    // aapt2 refuses them.
    QList<QByteArray> link{"/usr/bin/aapt2", "link", "-o", QFile::encodeName(apk), "-I", framework, "--manifest", QFile::encodeName(manifest),
                           "--auto-add-overlay"};
    if (linking == Linking::withoutDeduping)
        link << "--no-resource-deduping";
    return link;
}

QString apkIn(Linking linking, const QString &folder)
{
    // A name for each kind of linking lets both APKs of one tree stand in the same folder. Two
    // trees linked the same way need folders of their own, or the second replaces the first.
    return QDir(folder).filePath(linking == Linking::asThePluginLinks ? QStringLiteral("deduped.apk") : QStringLiteral("app.apk"));
}

} // namespace

QString linkedApkOfCompiled(const std::vector<QStringList> &layersLowestFirst, Linking linking, const QString &folder)
{
    const QString apk = apkIn(linking, folder);
    QList<QByteArray> link = linkCommand(linking, folder, apk);
    for (size_t i = 0; i < layersLowestFirst.size(); ++i) {
        // -R takes a single file, so it is repeated before each file of a later layer instead of
        // once for the layer.
        for (const QString &flat : layersLowestFirst[i]) {
            // The first layer is the base; each later one overlays those before it.
            if (i > 0)
                link << "-R";
            link << QFile::encodeName(flat);
        }
    }
    const CliRun run = runProgram(link);
    if (run.exitCode != 0) {
        ADD_FAILURE() << "aapt2 link: " << run.standardError.toStdString();
        return {};
    }
    return apk;
}

// Compiles each folder into an archive of its own and links them in one go at the end; the first
// folder that does not compile ends the work before any link.
QString linkedApk(const QStringList &resLowestFirst, Linking linking, const QString &folder)
{
    const QString apk = apkIn(linking, folder);
    QList<QByteArray> link = linkCommand(linking, folder, apk);
    for (qsizetype i = 0; i < resLowestFirst.size(); ++i) {
        // Numbered by layer, so that the archives do not overwrite each other before the link
        // reads them: three folders give layer0.zip to layer2.zip.
        const QByteArray compiled = QFile::encodeName(QDir(folder).filePath(QStringLiteral("layer%1.zip").arg(i)));
        const CliRun run = runProgram({"/usr/bin/aapt2", "compile", "--dir", QFile::encodeName(resLowestFirst[i]), "-o", compiled});
        if (run.exitCode != 0) {
            ADD_FAILURE() << "aapt2 compile " << resLowestFirst[i].toStdString() << ": " << run.standardError.toStdString();
            return {};
        }
        // The first is the base; each later one overlays those before it.
        if (i > 0)
            link << "-R";
        link << compiled;
    }
    const CliRun run = runProgram(link);
    if (run.exitCode != 0) {
        ADD_FAILURE() << "aapt2 link: " << run.standardError.toStdString();
        return {};
    }
    return apk;
}

#ifdef DIMENSCALE_ANDROID_JUDGE

struct ApkJudge::State {
    // Owned here, while assets holds a plain pointer to it. Declared first, it is destroyed last
    // and so outlives its user.
    std::unique_ptr<const android::ApkAssets> apk;
    // Mutable because a lookup is const to its caller but has to set the device's configuration
    // here. One judge therefore must not be asked from two threads at once.
    mutable android::AssetManager2 assets;
    QStringList names;
    // Keyed by the bare name, "margin" for dimen/margin, with the full resource id as value.
    std::map<QString, uint32_t> ids;
};

namespace {

// A complex value's number: a mantissa and the place of its point (TypedValue.complexToFloat).
double numberOfComplex(uint32_t data)
{
    static constexpr double radixScale[] = {1.0, 1.0 / (1 << 7), 1.0 / (1 << 15), 1.0 / (1 << 23)};
    // The mantissa is the upper 24 bits, left in place so that the cast keeps its sign; the
    // division by 256 below moves it down. For 0x05400021 that gives 344064, and radix 2 divides
    // by 32768: 10.5.
    const auto mantissa = int32_t(data & (android::Res_value::COMPLEX_MANTISSA_MASK << android::Res_value::COMPLEX_MANTISSA_SHIFT));
    return double(mantissa) / (1 << 8) * radixScale[(data >> android::Res_value::COMPLEX_RADIX_SHIFT) & android::Res_value::COMPLEX_RADIX_MASK];
}

// The library gives a name in UTF-8 or in UTF-16, by how the APK stores its strings, and leaves
// the other pointer null. The package is left out, which the "dimen/" test in the constructor
// relies on.
QString nameOf(const android::AssetManager2::ResourceName &name)
{
    const auto text = [](const char *bytes, const char16_t *units, size_t length) {
        return bytes != nullptr ? QString::fromUtf8(bytes, qsizetype(length)) : QString::fromUtf16(units, qsizetype(length));
    };
    return text(name.type, name.type16, name.type_len) + u'/' + text(name.entry, name.entry16, name.entry_len);
}

} // namespace

ApkJudge::ApkJudge(const QString &apk) : state_(std::make_unique<State>())
{
    state_->apk = android::ApkAssets::Load(QFile::encodeName(apk).toStdString());
    if (!state_->apk) {
        ADD_FAILURE() << "libandroidfw cannot load " << apk.toStdString();
        // The index stays empty, so later lookups answer nothing instead of reaching an asset
        // manager without an APK.
        return;
    }
    state_->assets.SetApkAssets({state_->apk.get()});
    // The app's package is 0x7f; its types and entries are numbered from 1 and 0.
    for (uint32_t type = 1; type < 0x100; ++type) {
        bool anyOfType = false;
        for (uint32_t entry = 0; entry < 0x10000; ++entry) {
            // Type 2, entry 5 is 0x7f020005.
            const uint32_t id = 0x7f000000u | (type << 16) | entry;
            android::AssetManager2::ResourceName name;
            // Ids are taken to run without gaps, as aapt2 assigns them: the first one without a
            // name ends its type, and a type with no entry at all ends the walk.
            if (!state_->assets.GetResourceName(id, &name))
                break;
            anyOfType = true;
            const QString full = nameOf(name);
            if (full.startsWith(u"dimen/")) {
                state_->names << full.mid(6);
                state_->ids[full.mid(6)] = id;
            }
        }
        if (!anyOfType)
            break;
    }
    state_->names.sort();
}

ApkJudge::~ApkJudge() = default;
// A judge that was moved from has no state left and must not be asked again.
ApkJudge::ApkJudge(ApkJudge &&) noexcept = default;

QStringList ApkJudge::dimensionNames() const { return state_->names; }

// Looks the name up in the index, sets the device's configuration and lets Android select. An
// unknown name, an unreadable configuration and a dimension that no configuration fits all give
// nothing, but only the unreadable configuration is a test failure.
std::optional<DeviceValue> ApkJudge::valueFor(const QString &name, const QString &device) const
{
    const auto id = state_->ids.find(name);
    if (id == state_->ids.end())
        return std::nullopt;
    android::ConfigDescription configuration;
    if (!android::ConfigDescription::Parse(device.toStdString(), &configuration)) {
        ADD_FAILURE() << "Android reads no configuration of " << device.toStdString();
        return std::nullopt;
    }
    // A device's locale has a script, computed where its settings name none (zh-rTW is Hant).
    if (configuration.localeScript[0] == 0)
        configuration.computeScript();
    // Stays set in the shared asset manager, so it has to be set anew before each lookup.
    state_->assets.SetConfiguration(configuration);
    android::Res_value value;
    android::ResTable_config selected;
    uint32_t flags = 0;
    // The false refuses bags such as styles, and the 0 leaves the density to the configuration.
    if (state_->assets.GetResource(id->second, false, 0, &value, &selected, &flags) == android::kInvalidCookie)
        return std::nullopt;
    DeviceValue result;
    result.configuration = QString::fromUtf8(selected.toString().string());
    switch (value.dataType) {
    // The reference is reported by name and not followed, so that a test can compare it with what
    // the file says.
    case android::Res_value::TYPE_REFERENCE: {
        android::AssetManager2::ResourceName target;
        result.reference = state_->assets.GetResourceName(value.data, &target) ? u'@' + nameOf(target) : QStringLiteral("@0x%1").arg(value.data, 8, 16);
        break;
    }
    case android::Res_value::TYPE_DIMENSION: {
        // Indexed by the unit bits, so the order is that of Android's COMPLEX_UNIT constants.
        static const char *const units[] = {"px", "dp", "sp", "pt", "in", "mm"};
        const uint32_t unit = (value.data >> android::Res_value::COMPLEX_UNIT_SHIFT) & android::Res_value::COMPLEX_UNIT_MASK;
        result.number = numberOfComplex(value.data);
        result.unit = QString::fromLatin1(unit < 6 ? units[unit] : "?");
        break;
    }
    case android::Res_value::TYPE_FRACTION:
        // Stored as a ratio: 50% is held as 0.5.
        result.number = numberOfComplex(value.data) * 100;
        result.unit = (value.data & android::Res_value::COMPLEX_UNIT_MASK) == android::Res_value::COMPLEX_UNIT_FRACTION_PARENT ? QStringLiteral("%p")
                                                                                                                              : QStringLiteral("%");
        break;
    case android::Res_value::TYPE_FLOAT: {
        float number;
        // The data holds the bits of the float, not its value: 0x3f000000 is 0.5. Copying them
        // avoids reading an integer through a float pointer.
        std::memcpy(&number, &value.data, sizeof number);
        result.number = number;
        break;
    }
    case android::Res_value::TYPE_INT_DEC:
    case android::Res_value::TYPE_INT_HEX:
        // Through int32_t, so that 0xffffffff reads as -1.
        result.number = double(int32_t(value.data));
        break;
    default:
        result.number = double(value.data);
        // The type goes into the unit, so that an unexpected kind of value shows in a failed
        // comparison.
        result.unit = QStringLiteral("?type%1").arg(value.dataType);
        break;
    }
    return result;
}

// Domination has a direction: to learn whether b dominates a, ask again with the two swapped.
std::optional<AaptRelation> aaptRelation(const QString &a, const QString &b)
{
    android::ConfigDescription first;
    android::ConfigDescription second;
    if (!android::ConfigDescription::Parse(a.toStdString(), &first) || !android::ConfigDescription::Parse(b.toStdString(), &second))
        return std::nullopt;
    return AaptRelation{first.Dominates(second), first.IsCompatibleWith(second), first.compare(second)};
}

#else

// Empty, but complete, as the unique_ptr of the header needs to delete it. The stubs below leave
// the pointer null and do not read it.
struct ApkJudge::State {};

ApkJudge::ApkJudge(const QString &) {}
ApkJudge::~ApkJudge() = default;
ApkJudge::ApkJudge(ApkJudge &&) noexcept = default;
QStringList ApkJudge::dimensionNames() const { return {}; }
std::optional<DeviceValue> ApkJudge::valueFor(const QString &, const QString &) const { return std::nullopt; }
std::optional<AaptRelation> aaptRelation(const QString &, const QString &) { return std::nullopt; }

#endif

std::vector<Device> androidDevices(const QList<int> &widths)
{
    std::set<int> smallestWidths{300, 320, 359, 360, 384, 400, 411, 480, 533, 600, 650, 700, 720, 768, 800, 900, 1024, 1280, 1300};
    // A width and the one just below it are the two sides of a threshold: 600 adds 600 and 599.
    // The set drops those already there.
    for (const int width : widths) {
        smallestWidths.insert(width);
        smallestWidths.insert(width - 1);
    }
    // What a device has besides its screen, taken in turn: locales (with a
    // script that the device computes, as Android does), API levels, UI
    // modes, round screens, colour modes, touch, keyboards and navigation.
    // Each list's length is prime to the others', so that over the grid each
    // pairs with every other.
    static const char *const locales[] = {"en-rUS-ldltr", "de-rDE-ldltr", "ar-rEG-ldrtl", "de-rAT-ldltr", "b+sr+Latn+RS-ldltr", "zh-rTW-ldltr", "fr-ldltr"};
    static const int apis[] = {17, 19, 21, 23, 24, 26, 28, 30, 33, 34, 29};
    // Blanks and repeats fill this list to 13 entries and inputs to 17. Whoever adds or removes
    // one has to keep the lengths prime to each other.
    static const char *const uiModes[] = {"", "desk", "car", "television", "watch", "appliance", "", "vrheadset", "", "", "", "", ""};
    static const char *const rounds[] = {"", "notround", "round"};
    static const char *const colours[] = {"", "nowidecg-lowdr", "widecg-highdr", "widecg-lowdr", "nowidecg-highdr"};
    static const char *const inputs[] = {"finger-keysexposed-nokeys-navexposed-nonav", "finger-keyssoft-nokeys-navhidden-nonav",
                                         "notouch-keyshidden-qwerty-navexposed-dpad", "stylus-keysexposed-12key-navhidden-trackball",
                                         "finger-keyshidden-qwerty-navexposed-wheel", "", "finger-keyssoft-nokeys-navexposed-nonav",
                                         "finger-keysexposed-qwerty-navhidden-nonav", "finger-keyssoft-nokeys-navhidden-dpad",
                                         "", "finger-keyssoft-nokeys-navexposed-nonav", "finger-keyssoft-12key-navexposed-nonav",
                                         "finger-keyssoft-nokeys-navhidden-nonav", "finger-keyssoft-nokeys-navexposed-nonav",
                                         "finger-keysexposed-nokeys-navexposed-nonav", "finger-keyssoft-nokeys-navexposed-nonav",
                                         "finger-keyssoft-nokeys-navexposed-nonav"};
    static const char *const densities[] = {"ldpi", "mdpi", "tvdpi", "hdpi", "xhdpi", "420dpi", "xxhdpi", "xxxhdpi"};
    std::vector<Device> devices;
    size_t turn = 0;
    // A blank entry gives nothing, not even its hyphen, so that no empty qualifier ends up in the
    // configuration.
    const auto part = [](const char *text) { return *text == 0 ? QString() : QString::fromLatin1(text) + u'-'; };
    for (const int sw : smallestWidths) {
        // A phone's or tablet's long screen, and a squarer one.
        for (const int longSide : {sw * 16 / 9, sw * 4 / 3}) {
            for (const bool land : {false, true}) {
                // Configuration.screenLayout, from the sides.
                const char *size = longSide >= 960 && sw >= 720 ? "xlarge" : longSide >= 640 && sw >= 480 ? "large" : longSide >= 470 && sw >= 320 ? "normal" : "small";
                // For a width of 600, the long side 1066 gives 639, at least 599, and is long; 800
                // gives 480 and is notlong.
                const char *longness = longSide * 3 / 5 >= sw - 1 ? "long" : "notlong";
                const int width = land ? longSide : sw;
                const int height = land ? sw : longSide;
                for (const char *density : densities) {
                    for (const char *night : {"notnight", "night"}) {
                        // Density and night make 16 turns, which is prime to the list lengths, so
                        // the same density and night meet other entries the next time round.
                        ++turn;
                        const int api = apis[turn % std::size(apis)];
                        // A round screen and the colour modes are there from API 23 and 26 on.
                        const char *round = api >= 23 ? rounds[turn % std::size(rounds)] : "";
                        const char *colour = api >= 26 ? colours[turn % std::size(colours)] : "";
                        const char *uiMode = uiModes[turn % std::size(uiModes)];
                        // Compared as QByteArray, by content, since uiMode is a bare pointer.
                        if (api < 26 && QByteArray(uiMode) == "vrheadset")
                            uiMode = "";
                        // The parts stand in the order the parser demands. With 300 as the
                        // smallest width, turn 8 gives
                        // de-rDE-ldltr-sw300dp-w300dp-h533dp-small-long-round-widecg-lowdr-port-vrheadset-night-hdpi-finger-keyssoft-nokeys-navhidden-dpad-v33.
                        devices.push_back({sw, width, height,
                                           part(locales[turn % std::size(locales)]) + QStringLiteral("sw%1dp-w%2dp-h%3dp-").arg(sw).arg(width).arg(height) +
                                               part(size) + part(longness) + part(round) + part(colour) + (land ? QStringLiteral("land-") : QStringLiteral("port-")) +
                                               part(uiMode) + part(night) + part(density) + part(inputs[turn % std::size(inputs)]) + QStringLiteral("v%1").arg(api)});
                    }
                }
            }
        }
    }
    // Each width gives 2 x 2 x 8 x 2 = 64 devices, so the 19 built-in widths alone make 1216; a
    // caller's cost grows with each width it adds.
    return devices;
}
